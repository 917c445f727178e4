#pragma once

#include "Platform/Drawing/Context.h"
#include "Platform/Text/TextLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Platform::Testing {

/// A grey top-down picture of 240 × 40 pixels with upright glyphs, as the
/// framework sets up its bitmaps, that text lines are drawn into at a
/// baseline of 30.
class CGreyTextPicture
{
public:
    static constexpr int Width = 240;
    static constexpr int Height = 40;

    CGreyTextPicture()
        : m_Memory(static_cast<std::size_t>(Width * Height), 0),
          m_Context(Drawing::CContext::CreateBitmapContext(m_Memory.data(), Width, Height, Width,
                                                           Drawing::EPixelFormat::Grey8))
    {
        m_Context->TranslateCTM(0.0, Height);
        m_Context->ScaleCTM(1.0, -1.0);
        m_Context->SetTextMatrix(Drawing::SAffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    }
    /// With `line` drawn at `x`.
    CGreyTextPicture(const Text::CTextLine& line, double x) : CGreyTextPicture() { Draw(line, x); }
    ~CGreyTextPicture() { m_Context->Release(); }
    CGreyTextPicture(const CGreyTextPicture&) = delete;
    CGreyTextPicture& operator=(const CGreyTextPicture&) = delete;

    void Draw(const Text::CTextLine& line, double x)
    {
        m_Context->SetTextPosition(x, 30.0);
        line.Draw(*m_Context);
    }
    /// The largest difference of one pixel from the other picture's.
    int Difference(const CGreyTextPicture& other) const
    {
        int largest = 0;
        for (std::size_t i = 0; i < m_Memory.size(); ++i)
            largest = std::max(largest, std::abs(m_Memory[i] - other.m_Memory[i]));
        return largest;
    }
    /// The pixels with some ink.
    int InkedPixels() const
    {
        return static_cast<int>(
            std::count_if(m_Memory.begin(), m_Memory.end(), [](std::uint8_t value) { return value != 0; }));
    }
    bool IsBlank() const { return InkedPixels() == 0; }

private:
    std::vector<std::uint8_t> m_Memory;
    Drawing::CContext* m_Context;
};

} // namespace Platform::Testing
