/*
 * Converts rectangles of pixels between the formats without alpha and opaque 32-bit words, and
 * gives the sizes that row checks rely on. Both conversions apply the same x and y to source and
 * destination, so the two buffers must describe the same picture, each with its own stride; pixels
 * outside the rectangle are left alone.
 */
#include "Platform/Drawing/PixelFormat.h"

#include <cstddef>

namespace Platform::Drawing {

namespace {

std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

std::uint16_t ReadWord(const std::uint8_t* bytes)
{
    // Putting the word together from bytes works at any address and on a host of either byte
    // order.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void WriteWord(std::uint8_t* bytes, std::uint32_t word)
{
    bytes[0] = static_cast<std::uint8_t>(word & 0xFFu);
    bytes[1] = static_cast<std::uint8_t>((word >> 8) & 0xFFu);
}

} // namespace

int GetBitsPerPixel(EPixelFormat format)
{
    switch (format)
    {
    case EPixelFormat::Grey8:
        return 8;
    case EPixelFormat::X555:
        return 16;
    case EPixelFormat::BGRA32:
        return 32;
    }
    return 0;
}

int GetMinimumBytesPerRow(EPixelFormat format, int width)
{
    // Three X555 pixels need 3 × (16 / 8) = 6 bytes; padding is not counted.
    return width * (GetBitsPerPixel(format) / 8);
}

void ConvertToOpaque32(EPixelFormat format, const std::uint8_t* pixels, int bytesPerRow, std::uint32_t* opaque,
                       int opaqueWordsPerRow, int x0, int y0, int width, int height)
{
    for (int y = y0; y < y0 + height; ++y)
    {
        // The row offset is widened before multiplying, as it can exceed an int in a large bitmap.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow;
        std::uint32_t* out = opaque + static_cast<std::ptrdiff_t>(y) * opaqueWordsPerRow;
        if (format == EPixelFormat::Grey8)
        {
            for (int x = x0; x < x0 + width; ++x)
                out[x] = Opaque(row[x], row[x], row[x]);
        }
        else
        {
            for (int x = x0; x < x0 + width; ++x)
            {
                const std::uint32_t word = ReadWord(row + 2 * x);
                // White, 0x7FFF, has 31 in each field and becomes 31 × 8 = 248 per channel, so the
                // result is 0xFFF8F8F8, not full white.
                out[x] = Opaque(((word >> 10) & 31u) * 8u, ((word >> 5) & 31u) * 8u, (word & 31u) * 8u);
            }
        }
    }
}

void ConvertFromOpaque32(EPixelFormat format, const std::uint32_t* opaque, int opaqueWordsPerRow,
                         std::uint8_t* pixels, int bytesPerRow, int x0, int y0, int width, int height)
{
    for (int y = y0; y < y0 + height; ++y)
    {
        const std::uint32_t* in = opaque + static_cast<std::ptrdiff_t>(y) * opaqueWordsPerRow;
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * bytesPerRow;
        for (int x = x0; x < x0 + width; ++x)
        {
            const std::uint32_t red = (in[x] >> 16) & 0xFFu;
            const std::uint32_t green = (in[x] >> 8) & 0xFFu;
            const std::uint32_t blue = in[x] & 0xFFu;
            // Equal channels survive exactly, as (v + 2v + v) / 4 = v. Pure red gives 255 / 4 =
            // 63, and the largest sum, 1020, still fits as 255. For X555 the division drops the
            // low three bits, so 248 and 255 both store 31.
            if (format == EPixelFormat::Grey8)
                row[x] = static_cast<std::uint8_t>((red + 2u * green + blue) / 4u);
            else
                WriteWord(row + 2 * x, ((red / 8u) << 10) | ((green / 8u) << 5) | (blue / 8u));
        }
    }
}

} // namespace Platform::Drawing
