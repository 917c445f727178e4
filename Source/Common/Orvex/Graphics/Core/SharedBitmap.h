#pragma once

#include "Orvex/Graphics/Core/Bitmap.h"

namespace Orvex::Graphics {

/// A bitmap whose pixel store can be shared by several bitmap objects.
/// Thread: GUI. Real-time safe: no.
class ISharedBitmap : public virtual IBitmap
{
public:
    /// A new bitmap over the same store (one more reference); drawing through
    /// either shows in both. Ownership: the caller deletes it.
    virtual ISharedBitmap* CreateSharedCopy() const = 0;
    /// The bitmaps and images sharing the store.
    virtual int GetReferenceCount() const = 0;
};

/// Thread: GUI. Real-time safe: no.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    /// A new store over `context`, as CBitmap.
    explicit CSharedBitmap(Platform::Drawing::CContext* context);

    ISharedBitmap* CreateSharedCopy() const override;
    int GetReferenceCount() const override;

protected:
    explicit CSharedBitmap(CBitmapHolder* holder);
};

} // namespace Orvex::Graphics
