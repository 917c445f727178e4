#pragma once

#include "Platform/Drawing/Image.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Testing {

struct SReleaseImage
{
    void operator()(Drawing::CImage* image) const { image->Release(); }
};
/// An image read by a test, released with the pointer.
using CHeldImage = std::unique_ptr<Drawing::CImage, SReleaseImage>;

/// The pixels of an image as 32-bit words 0xAARRGGBB (premultiplied), row by
/// row; empty when the image cannot be shown.
inline std::vector<std::uint32_t> ReadImageWords(const Drawing::CImage& image)
{
    std::vector<std::uint32_t> words;
    cairo_surface_t* surface = image.CreateSourceSurface();
    if (surface == nullptr)
        return words;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        words.insert(words.end(), row, row + image.GetWidth());
    }
    cairo_surface_destroy(surface);
    return words;
}

} // namespace Platform::Testing
