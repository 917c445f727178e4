#pragma once

#include "Orvex/Graphics/Core/Image.h"

namespace Orvex::Graphics {

/// An image whose picture is shared, never copied, by every clone.
/// Thread: GUI. Real-time safe: no.
class ISharedImage : public virtual IImage
{
public:
    /// A new image on the same picture. Ownership: the caller deletes it.
    virtual ISharedImage* Clone() const = 0;
    /// The images sharing the picture.
    virtual int GetReferenceCount() const = 0;
};

/// One user's handle on a shared picture: the last handle destroyed releases
/// the native image. Thread: GUI. Real-time safe: no.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    /// A new picture holder that takes over the caller's reference to `native`
    /// (null allowed).
    explicit CSharedImage(Platform::Drawing::CImage* native);
    /// Shares `holder`, adding one reference.
    explicit CSharedImage(CImageHolder* holder);
    ~CSharedImage() override;

    ISharedImage* Clone() const override;
    int GetReferenceCount() const override;
};

} // namespace Orvex::Graphics
