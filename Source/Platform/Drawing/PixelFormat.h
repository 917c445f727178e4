#pragma once

#include <cstdint>

namespace Platform::Drawing {

/// The pixel layouts of bitmap contexts and images, byte by byte. Rows are
/// stored top row first, `bytesPerRow` apart.
enum class EPixelFormat
{
    /// One byte per pixel, 0 black to 255 white. A colour drawn into it is
    /// stored as (red + 2 × green + blue) / 4.
    Grey8,
    /// One little-endian 16-bit word per pixel: bit 15 unused (written 0),
    /// bits 14 to 10 red, 9 to 5 green, 4 to 0 blue.
    X555,
    /// Bytes blue, green, red, alpha (one little-endian word 0xAARRGGBB), the
    /// colour premultiplied by alpha.
    BGRA32
};

int GetBitsPerPixel(EPixelFormat format);

/// The fewest bytes a row of `width` pixels takes in `format`.
int GetMinimumBytesPerRow(EPixelFormat format, int width);

// The conversions between a format without alpha (Grey8 or X555, nothing else)
// and opaque 32-bit pixels 0xFFRRGGBB. Each walks the rows y0 to y0 + height - 1 and the
// columns x0 to x0 + width - 1 of both buffers. Grey expands to three equal
// channels and five-bit fields to eight bits by × 8, so a pixel converted to
// 32 bits and back comes back unchanged.

void ConvertToOpaque32(EPixelFormat format, const std::uint8_t* pixels, int bytesPerRow, std::uint32_t* opaque,
                       int opaqueWordsPerRow, int x0, int y0, int width, int height);
void ConvertFromOpaque32(EPixelFormat format, const std::uint32_t* opaque, int opaqueWordsPerRow,
                         std::uint8_t* pixels, int bytesPerRow, int x0, int y0, int width, int height);

} // namespace Platform::Drawing
