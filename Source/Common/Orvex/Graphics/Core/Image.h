#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Graphics/Core/NativeRefHolder.h"

namespace Platform::Drawing {
class CImage;
}

namespace Orvex::Graphics {

/// An immutable picture over a native image, which may be null: a null image
/// has size (0, 0), 0 bits per pixel and draws nothing.
/// Thread: GUI. Real-time safe: no.
class IImage
{
public:
    /// Ownership: the image keeps the native image.
    virtual Platform::Drawing::CImage* GetNativeImage() const = 0;
    /// Width and height in pixels.
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

/// The shared holder of one native image.
using CImageHolder = TNativeRefHolder<Platform::Drawing::CImage>;

/// An image over a holder of its native image; the derived classes decide who
/// shares the holder. Thread: GUI. Real-time safe: no.
class CImage : public virtual IImage
{
public:
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    Platform::Drawing::CImage* GetNativeImage() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    explicit CImage(CImageHolder* holder) : m_Holder(holder) {}

    CImageHolder* GetHolder() const { return m_Holder; }

private:
    CImageHolder* m_Holder;
};

} // namespace Orvex::Graphics
