/*
 * Makes images as views of a data provider's memory: a first pixel, a size and a row stride. Whole
 * images, parts of images and context snapshots all end in the one private constructor, which
 * takes a reference on the provider that the destructor gives back. Drawing goes through a Cairo
 * surface that either reads those pixels in place or holds a converted copy.
 */
#include "Platform/Drawing/Image.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/DataProvider.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Platform::Drawing {

namespace {

void DeleteCopiedPixels(void*, const void* data, std::size_t)
{
    delete[] static_cast<const unsigned char*>(data);
}

// A surface in an error state would carry the error into the context drawing it.
cairo_surface_t* CheckedSurface(cairo_surface_t* surface)
{
    // Cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

} // namespace

CImage* CImage::Create(int width, int height, int bytesPerRow, EPixelFormat format, const CDataProvider* provider)
{
    // The provider is tested first because its size is read below. The byte count is multiplied as
    // size_t, since height × bytesPerRow can exceed an int, and the last row must be present with
    // its padding. Cairo accepts only strides that are multiples of 4.
    if (provider == nullptr || width <= 0 || height <= 0 || bytesPerRow < GetMinimumBytesPerRow(format, width) ||
        (format == EPixelFormat::BGRA32 && bytesPerRow % 4 != 0) ||
        provider->GetSize() < static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerRow))
        return nullptr;
    return new CImage(provider, static_cast<const unsigned char*>(provider->GetData()), width, height, bytesPerRow,
                      format);
}

CImage* CImage::CreateWithImageInRect(const CImage& image, const SRect& rect)
{
    // Taking the smaller and larger edge lets width or height be negative. With x = 1.5 and width
    // = 2 the edges 1.5 and 3.5 widen to 1 and 4, so three columns are kept.
    const double left = std::max(std::floor(std::min(rect.x, rect.x + rect.width)), 0.0);
    const double top = std::max(std::floor(std::min(rect.y, rect.y + rect.height)), 0.0);
    const double right = std::min(std::ceil(std::max(rect.x, rect.x + rect.width)), double(image.m_Width));
    const double bottom = std::min(std::ceil(std::max(rect.y, rect.y + rect.height)), double(image.m_Height));
    if (!(left < right && top < bottom))
        return nullptr;
    // The casts cannot overflow: 0 ≤ left < right ≤ the image width, and likewise for the rows.
    const int x = static_cast<int>(left);
    const int y = static_cast<int>(top);
    // The part keeps the parent's stride, so its rows stay that far apart. For 32-bit pixels with
    // 400 bytes per row, x = 3 and y = 2 start at byte 2 × 400 + 3 × 4 = 812.
    const unsigned char* firstPixel = image.m_FirstPixel + static_cast<std::ptrdiff_t>(y) * image.m_BytesPerRow +
                                      x * (image.GetBitsPerPixel() / 8);
    // The new image retains the provider itself, so the parent image may go first.
    return new CImage(image.m_Provider, firstPixel, static_cast<int>(right) - x, static_cast<int>(bottom) - y,
                      image.m_BytesPerRow, image.m_Format);
}

CImage* CImage::CreateFromContext(const CContext& context)
{
    const std::size_t size =
        static_cast<std::size_t>(context.GetHeight()) * static_cast<std::size_t>(context.GetBytesPerRow());
    unsigned char* copy = new unsigned char[size];
    std::memcpy(copy, context.GetData(), size);
    CDataProvider* provider = CDataProvider::CreateWithData(nullptr, copy, size, &DeleteCopiedPixels);
    CImage* image = Create(context.GetWidth(), context.GetHeight(), context.GetBytesPerRow(),
                           context.GetPixelFormat(), provider);
    // The image holds its own reference by now, so the copy lives until the last image using it
    // goes.
    provider->Release();
    return image;
}

CImage::CImage(const CDataProvider* provider, const unsigned char* firstPixel, int width, int height,
               int bytesPerRow, EPixelFormat format)
    : m_Provider(provider), m_FirstPixel(firstPixel), m_Width(width), m_Height(height), m_BytesPerRow(bytesPerRow),
      m_Format(format)
{
    m_Provider->Retain();
}

CImage::~CImage()
{
    m_Provider->Release();
}

cairo_surface_t* CImage::CreateSourceSurface() const
{
    if (m_Format == EPixelFormat::BGRA32)
    {
        // Cairo only reads a source surface; the memory stays the provider's.
        return CheckedSurface(cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(m_FirstPixel), CAIRO_FORMAT_ARGB32, m_Width, m_Height, m_BytesPerRow));
    }
    cairo_surface_t* surface = CheckedSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_Width, m_Height));
    if (surface == nullptr)
        return nullptr;
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or
    // it may use stale contents.
    cairo_surface_flush(surface);
    // Cairo picks the stride, in bytes, while the conversion counts 32-bit words.
    const int wordsPerRow = cairo_image_surface_get_stride(surface) / 4;
    ConvertToOpaque32(m_Format, m_FirstPixel, m_BytesPerRow,
                      reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)), wordsPerRow, 0, 0,
                      m_Width, m_Height);
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace Platform::Drawing
