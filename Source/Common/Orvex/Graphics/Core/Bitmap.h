#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Graphics/Core/BitmapContext.h"

namespace Platform::Drawing {
class CContext;
}

namespace Orvex::Graphics {

class IDrawSurface;
class IRGBPixelAccess;
class ISharedImage;

/// A memory image the editor draws into and reads back: pixels in a native
/// bitmap context over memory the framework allocated (formats and pitches in
/// BitmapContext.h), drawn through a draw surface, read and written through
/// pixel access objects, shown as an image that shares the pixels.
/// A bitmap without context (zero size, unknown depth) reports size (0, 0),
/// no data and 0 bits per pixel, and makes no surface or pixel access.
/// Thread: GUI. Real-time safe: no.
class IBitmap
{
public:
    /// The context, or null. Ownership: the bitmap keeps it.
    virtual Platform::Drawing::CContext* GetNativeContext() const = 0;
    /// Width and height in pixels.
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    /// The pixel memory, top row first, or null.
    virtual const void* GetData() const = 0;
    virtual void* GetData() = 0;
    /// A new software draw surface over the pixels (CreateBitmapContextSurface),
    /// or null without pixel memory; `option` is reserved (callers pass 0). The
    /// surface keeps the context but not the memory alive: the bitmap must
    /// outlive it.
    /// Ownership: the caller deletes the surface.
    virtual IDrawSurface* CreateSurface(int option) = 0;
    /// Sets every byte of the pixels to 0.
    virtual void Clear() = 0;
    /// A new image sharing the pixels, which stay alive while it lives (its
    /// native image is null when none could be made). Ownership: the caller's.
    virtual ISharedImage* CreateImage() = 0;
    /// A new pixel accessor of the bitmap's format, or null without memory.
    /// It does not keep the bitmap alive. Ownership: the caller deletes it.
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    virtual ~IBitmap() = default;
};

/// The bitmap over one shared pixel store (a `CBitmapHolder`). The store's
/// memory is freed by whoever gives back its last reference: a bitmap through
/// its destructor or SetNativeContext, an image through its release callback.
/// Thread: GUI. Real-time safe: no.
class CBitmap : public virtual IBitmap
{
public:
    /// A new store over `context` (may be null), whose reference the bitmap
    /// takes over; the memory behind the context is array-deleted with the
    /// store's last reference.
    explicit CBitmap(Platform::Drawing::CContext* context);
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    ~CBitmap() override;

    Platform::Drawing::CContext* GetNativeContext() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetData() const override;
    void* GetData() override;
    IDrawSurface* CreateSurface(int option) override;
    void Clear() override;
    ISharedImage* CreateImage() override;
    IRGBPixelAccess* CreatePixelAccess() override;
    IRGBPixelAccess* CreatePixelAccess() const override;

    /// Gives back this bitmap's reference to its store (freeing the memory
    /// when it was the last) and starts a new store over `context`.
    virtual void SetNativeContext(Platform::Drawing::CContext* context);

    /// A new zeroed top-down store of `size` and the current depth; no store
    /// when a dimension is 0 or less. Nothing when the size is unchanged. The
    /// old pixels are not kept.
    void SetSize(const Core::C2DSize& size);

protected:
    /// Shares `holder`, adding one reference.
    explicit CBitmap(CBitmapHolder* holder);

    CBitmapHolder* GetHolder() const { return m_Holder; }

private:
    void ReleaseHolder();

    CBitmapHolder* m_Holder;
};

} // namespace Orvex::Graphics
