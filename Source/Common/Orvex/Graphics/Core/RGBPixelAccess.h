#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Graphics/Core/Color.h"

#include <cstddef>
#include <cstdint>

namespace Orvex::Graphics {

/// Reads and writes single pixels of a bitmap as colours. Neither operation
/// checks bounds: x must lie in 0 to width - 1 and y in 0 to height - 1.
/// Thread: GUI. Real-time safe: yes (no allocation).
class IRGBPixelAccess
{
public:
    virtual CColor GetPixel(const Core::C2DPoint& point) const = 0;
    virtual void SetPixel(const Core::C2DPoint& point, const CColor& color) = 0;
    virtual ~IRGBPixelAccess() = default;
};

// The pixel codecs of the bitmap formats: how a colour sits in the memory of
// one pixel. They hold no state. Pitch: the row pitch in the codec's unit.
//
// Besides reading and writing colours, each codec gives the software
// rasteriser its pen: `Pen` is the raster form of a colour (MakePen), Store
// writes it as the pixel's plain value, and Blend moves the pixel towards it
// by weight / 256 (weight 0 to 255), channel by channel, with
// new = old + floor((pen - old) × weight / 256). The blend treats the pixel
// as opaque: a 32-bit pixel's alpha becomes 255 even at weight 0.
//
// Composite lays the pen over the pixel with a coverage from 0 to 255, as the
// context composites a fill drawn with that alpha: the pen, scaled by the
// coverage, over the pixel scaled by what the coverage leaves. The 32-bit
// pixel is premultiplied and takes the pen's alpha of 255 the same way; the
// other formats have no alpha and count as opaque. Coverage 0 changes
// nothing, 255 gives the plain value.

/// One channel of a blend: floor((pen - old) × weight / 256) added to old.
/// The shift of the signed product rounds towards minus infinity.
inline int BlendChannel(int old, int pen, int weight)
{
    return old + (((pen - old) * weight) >> 8);
}

/// a × b / 255 rounded to nearest, for a and b from 0 to 255.
inline int MultiplyUnit(int a, int b)
{
    const int product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

/// One channel of a composite: the pen at `coverage` over the old value.
inline int CompositeChannel(int old, int pen, int coverage)
{
    const int sum = MultiplyUnit(pen, coverage) + MultiplyUnit(old, 255 - coverage);
    return sum < 255 ? sum : 255;
}

/// 8-bit grey: one byte, (red + 2 × green + blue) / 4 written, read back as
/// three equal channels. Pitch in bytes: the width rounded up to 4.
class CDIB8MonoIterator
{
public:
    static int GetPitch(int width) { return (width + 3) & ~3; }
    static CColor Read(const void* data, int pitch, int x, int y)
    {
        const std::uint8_t grey = static_cast<const std::uint8_t*>(data)[y * pitch + x];
        return CColor{grey, grey, grey};
    }
    static void Write(void* data, int pitch, int x, int y, const CColor& color)
    {
        Store(data, pitch, x, y, MakePen(color));
    }

    using Pen = std::uint8_t;
    static Pen MakePen(const CColor& color)
    {
        return static_cast<Pen>((color.red + 2 * color.green + color.blue) / 4);
    }
    static void Store(void* data, int pitch, int x, int y, Pen pen)
    {
        static_cast<std::uint8_t*>(data)[y * pitch + x] = pen;
    }
    static void Blend(void* data, int pitch, int x, int y, Pen pen, int weight)
    {
        std::uint8_t& pixel = static_cast<std::uint8_t*>(data)[y * pitch + x];
        pixel = static_cast<std::uint8_t>(BlendChannel(pixel, pen, weight));
    }
    static void Composite(void* data, int pitch, int x, int y, Pen pen, int coverage)
    {
        std::uint8_t& pixel = static_cast<std::uint8_t*>(data)[y * pitch + x];
        pixel = static_cast<std::uint8_t>(CompositeChannel(pixel, pen, coverage));
    }
};

/// 16-bit x555: five bits a channel (red highest), bit 15 written 0; each
/// channel reads back × 8. Pitch in 16-bit words: the width rounded up to even.
class CDIB16BGRIterator
{
public:
    static int GetPitch(int width) { return width + (width & 1); }
    static CColor Read(const void* data, int pitch, int x, int y)
    {
        const std::uint16_t word = static_cast<const std::uint16_t*>(data)[y * pitch + x];
        return CColor{static_cast<std::uint8_t>(((word >> 10) & 31) * 8),
                      static_cast<std::uint8_t>(((word >> 5) & 31) * 8), static_cast<std::uint8_t>((word & 31) * 8)};
    }
    static void Write(void* data, int pitch, int x, int y, const CColor& color)
    {
        Store(data, pitch, x, y, MakePen(color));
    }

    using Pen = std::uint16_t;
    static Pen MakePen(const CColor& color)
    {
        return static_cast<Pen>(((color.red / 8) << 10) | ((color.green / 8) << 5) | (color.blue / 8));
    }
    static void Store(void* data, int pitch, int x, int y, Pen pen)
    {
        static_cast<std::uint16_t*>(data)[y * pitch + x] = pen;
    }
    /// Each 5-bit field moves towards the pen's; bit 15 becomes 0.
    static void Blend(void* data, int pitch, int x, int y, Pen pen, int weight)
    {
        std::uint16_t& pixel = static_cast<std::uint16_t*>(data)[y * pitch + x];
        int blended = 0;
        for (int shift = 0; shift <= 10; shift += 5)
            blended |= BlendChannel((pixel >> shift) & 31, (pen >> shift) & 31, weight) << shift;
        pixel = static_cast<std::uint16_t>(blended);
    }
    /// Each 5-bit field on its own; bit 15 becomes 0.
    static void Composite(void* data, int pitch, int x, int y, Pen pen, int coverage)
    {
        std::uint16_t& pixel = static_cast<std::uint16_t*>(data)[y * pitch + x];
        int composed = 0;
        for (int shift = 0; shift <= 10; shift += 5)
            composed |= CompositeChannel((pixel >> shift) & 31, (pen >> shift) & 31, coverage) << shift;
        pixel = static_cast<std::uint16_t>(composed);
    }
};

/// 24-bit: bytes blue, green, red. Pitch in bytes: 3 × width rounded up to 4.
class CDIB24BGRIterator
{
public:
    static int GetPitch(int width) { return ((24 * width + 31) / 32) * 4; }
    static CColor Read(const void* data, int pitch, int x, int y)
    {
        const std::uint8_t* pixel = static_cast<const std::uint8_t*>(data) + std::ptrdiff_t(y) * pitch + 3 * x;
        return CColor{pixel[2], pixel[1], pixel[0]};
    }
    static void Write(void* data, int pitch, int x, int y, const CColor& color) { Store(data, pitch, x, y, color); }

    using Pen = CColor;
    static Pen MakePen(const CColor& color) { return color; }
    static void Store(void* data, int pitch, int x, int y, const Pen& pen)
    {
        std::uint8_t* pixel = static_cast<std::uint8_t*>(data) + std::ptrdiff_t(y) * pitch + 3 * x;
        pixel[0] = pen.blue;
        pixel[1] = pen.green;
        pixel[2] = pen.red;
    }
    static void Blend(void* data, int pitch, int x, int y, const Pen& pen, int weight)
    {
        std::uint8_t* pixel = static_cast<std::uint8_t*>(data) + std::ptrdiff_t(y) * pitch + 3 * x;
        pixel[0] = static_cast<std::uint8_t>(BlendChannel(pixel[0], pen.blue, weight));
        pixel[1] = static_cast<std::uint8_t>(BlendChannel(pixel[1], pen.green, weight));
        pixel[2] = static_cast<std::uint8_t>(BlendChannel(pixel[2], pen.red, weight));
    }
    static void Composite(void* data, int pitch, int x, int y, const Pen& pen, int coverage)
    {
        std::uint8_t* pixel = static_cast<std::uint8_t*>(data) + std::ptrdiff_t(y) * pitch + 3 * x;
        pixel[0] = static_cast<std::uint8_t>(CompositeChannel(pixel[0], pen.blue, coverage));
        pixel[1] = static_cast<std::uint8_t>(CompositeChannel(pixel[1], pen.green, coverage));
        pixel[2] = static_cast<std::uint8_t>(CompositeChannel(pixel[2], pen.red, coverage));
    }
};

/// 32-bit: one word 0xAARRGGBB (bytes blue, green, red, alpha); alpha is
/// ignored when read and written 255 (a composite below full coverage keeps
/// the pixel premultiplied instead). Pitch in words: the width.
class CDIB32BGRIterator
{
public:
    static int GetPitch(int width) { return width; }
    static CColor Read(const void* data, int pitch, int x, int y)
    {
        const std::uint32_t word = static_cast<const std::uint32_t*>(data)[y * pitch + x];
        return CColor{static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                      static_cast<std::uint8_t>(word)};
    }
    static void Write(void* data, int pitch, int x, int y, const CColor& color)
    {
        Store(data, pitch, x, y, MakePen(color));
    }

    using Pen = std::uint32_t;
    static Pen MakePen(const CColor& color)
    {
        return 0xFF000000u | (std::uint32_t(color.red) << 16) | (std::uint32_t(color.green) << 8) | color.blue;
    }
    static void Store(void* data, int pitch, int x, int y, Pen pen)
    {
        static_cast<std::uint32_t*>(data)[y * pitch + x] = pen;
    }
    /// Blue, green and red move towards the pen's; alpha becomes 255.
    static void Blend(void* data, int pitch, int x, int y, Pen pen, int weight)
    {
        std::uint32_t& pixel = static_cast<std::uint32_t*>(data)[y * pitch + x];
        std::uint32_t blended = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8)
            blended |= std::uint32_t(BlendChannel(int((pixel >> shift) & 0xFF), int((pen >> shift) & 0xFF), weight))
                       << shift;
        pixel = blended;
    }
    /// All four bytes, the pen's alpha being 255.
    static void Composite(void* data, int pitch, int x, int y, Pen pen, int coverage)
    {
        std::uint32_t& pixel = static_cast<std::uint32_t*>(data)[y * pitch + x];
        std::uint32_t composed = 0;
        for (int shift = 0; shift <= 24; shift += 8)
            composed |=
                std::uint32_t(CompositeChannel(int((pixel >> shift) & 0xFF), int((pen >> shift) & 0xFF), coverage))
                << shift;
        pixel = composed;
    }
};

/// The pixel accessor of one codec over a bitmap's memory. It does not keep
/// the memory alive: the bitmap must outlive it.
/// Thread: GUI. Real-time safe: yes.
template <class I>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
    /// `data`: the memory of a bitmap `width` pixels wide in the codec's format.
    TDIBPixelAccess(void* data, int width) : m_Data(data), m_Pitch(I::GetPitch(width)) {}

    CColor GetPixel(const Core::C2DPoint& point) const override
    {
        return I::Read(m_Data, m_Pitch, point.x, point.y);
    }
    void SetPixel(const Core::C2DPoint& point, const CColor& color) override
    {
        I::Write(m_Data, m_Pitch, point.x, point.y, color);
    }

private:
    void* m_Data;
    int m_Pitch;
};

} // namespace Orvex::Graphics
