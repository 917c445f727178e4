/*
 * Blends shapes into a 32-bit bitmap in memory and saves it as PNG. `Fill` tests sample points in
 * each pixel of the current area, turns the hits into coverage and mixes the paint over the old
 * pixel, so later fills lie on top of earlier ones. Text takes another path, through a draw
 * surface created from the same bitmap.
 */
#include "ArtCanvas.h"

#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/PNGImage.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <algorithm>
#include <cstdint>

namespace SkinArt {

using Orvex::Graphics::CColor;

namespace {

// Sixteen points per pixel, so coverage moves in steps of 1/16.
constexpr int Samples = 4;

} // namespace

CArtCanvas::CArtCanvas(int width, int height)
    : m_Width(width), m_Height(height), m_Area(0, 0, width, height),
      m_Bitmap(Orvex::Core::C2DSize(width, height), 32), m_Surface(m_Bitmap.CreateSurface(0))
{
}

void CArtCanvas::SetArea(const Orvex::Core::C2DRectangle& area)
{
    // Both edges are clamped, not the width: x = -4 with width 10 becomes 0 to 6. An area wholly
    // outside ends up empty and fills nothing.
    const int left = std::clamp(area.x, 0, m_Width);
    const int top = std::clamp(area.y, 0, m_Height);
    m_Area = Orvex::Core::C2DRectangle(left, top, std::clamp(area.x + area.width, left, m_Width) - left,
                                       std::clamp(area.y + area.height, top, m_Height) - top);
}

void CArtCanvas::Fill(const CShape& shape, const CPaint& paint, float opacity)
{
    auto* words = static_cast<std::uint32_t*>(m_Bitmap.GetData());
    if (words == nullptr)
        return;
    for (int y = m_Area.y; y < m_Area.y + m_Area.height; ++y)
        for (int x = m_Area.x; x < m_Area.x + m_Area.width; ++x)
        {
            int inside = 0;
            // The points sit at the centres of the sub-cells, at offsets 0.125, 0.375, 0.625 and
            // 0.875.
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    inside += shape(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples)
                                  ? 1
                                  : 0;
            if (inside == 0)
                continue;
            // Half covered at opacity 0.5 gives 0.25.
            const float alpha = opacity * static_cast<float>(inside) / (Samples * Samples);
            const CColor color = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Premultiplied "over": the new colour's share, then what shows
            // through of the old one.
            std::uint32_t& word = words[y * m_Width + x];
            const float keep = 1.0f - alpha;
            // With alpha 0.25, 200 over 100 gives 50 + 75 = 125. An opacity above 1 could push a
            // channel out of its eight bits and into its neighbour.
            const auto mix = [&](int shift, float channel) {
                const float old = static_cast<float>((word >> shift) & 0xFF);
                return static_cast<std::uint32_t>(channel * alpha + old * keep + 0.5f) << shift;
            };
            // Alpha is mixed as a channel of 255, so a half-covered transparent pixel ends at 128.
            word = mix(24, 255.0f) | mix(16, color.red) | mix(8, color.green) | mix(0, color.blue);
        }
}

void CArtCanvas::Fill(const CShape& shape, const CColor& color, float opacity)
{
    Fill(
        shape, [color](float, float) { return color; }, opacity);
}

// The area set by `SetArea` does not limit text.
void CArtCanvas::DrawText(const char* text, const Orvex::Core::C2DRectangle& rectangle, const CColor& color,
                          int height, bool bold)
{
    if (m_Surface == nullptr)
        return;
    Orvex::Graphics::CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(height);
    if (bold)
        font.SetWeight(Orvex::Graphics::BoldFontWeight);
    m_Surface->SetFont(&font);
    m_Surface->SetTransparentBackground(true);
    m_Surface->SetPenColor(color);
    m_Surface->DrawTextInRect(text, rectangle, Orvex::Graphics::CTextFormat());
    // The font is local, so it is deselected before it is destroyed.
    m_Surface->SetFont(nullptr);
}

bool CArtCanvas::Save(const std::string& path) const
{
    return Orvex::Graphics::SavePNGImage(m_Bitmap, path.c_str());
}

} // namespace SkinArt
