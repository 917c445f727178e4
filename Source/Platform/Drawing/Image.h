#pragma once

#include "Platform/Drawing/Geometry.h"
#include "Platform/Drawing/PixelFormat.h"
#include "Platform/Drawing/RefCounted.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Platform::Drawing {

class CContext;
class CDataProvider;

/// An immutable picture: rows of pixels in one of the context formats, read
/// straight from the memory of a data provider (nothing is copied), or a
/// rectangle of another image. Images of 32-bit memory carry their alpha;
/// Grey8 and X555 images are opaque.
/// Thread: GUI. Real-time safe: no. Ownership: reference counted; an image
/// keeps its provider (or the image it is part of) alive.
class CImage : public CRefCounted
{
public:
    /// An image over `provider`'s memory (retained). Null when a dimension is 0
    /// or less, `bytesPerRow` is too small for the width, or the provider holds
    /// fewer than height × bytesPerRow bytes.
    static CImage* Create(int width, int height, int bytesPerRow, EPixelFormat format,
                          const CDataProvider* provider);

    /// The part of `image` in `rect` (in pixels, row 0 at the top), widened to
    /// whole pixels and cut to the image. Null when nothing is left.
    static CImage* CreateWithImageInRect(const CImage& image, const SRect& rect);

    /// A copy of what the context holds now, in the context's format.
    static CImage* CreateFromContext(const CContext& context);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetBytesPerRow() const { return m_BytesPerRow; }
    int GetBitsPerPixel() const { return Drawing::GetBitsPerPixel(m_Format); }
    EPixelFormat GetPixelFormat() const { return m_Format; }
    /// The top row's first pixel, in the image's format; rows are
    /// GetBytesPerRow apart. Ownership: the image's, read-only, alive while
    /// the image is.
    const unsigned char* GetPixels() const { return m_FirstPixel; }

    /// For the drawing context: a Cairo surface showing the image, 32-bit
    /// images in place, the others converted. The caller destroys it.
    cairo_surface_t* CreateSourceSurface() const;

protected:
    ~CImage() override;

private:
    CImage(const CDataProvider* provider, const unsigned char* firstPixel, int width, int height, int bytesPerRow,
           EPixelFormat format);

    const CDataProvider* m_Provider;
    const unsigned char* m_FirstPixel;
    int m_Width;
    int m_Height;
    int m_BytesPerRow;
    EPixelFormat m_Format;
};

} // namespace Platform::Drawing
