#pragma once

#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

#include <cstdint>
#include <vector>

namespace Orvex::DataModel::GUIWidgets::Testing {

/// A surface that draws nothing and records each stretched bitmap it is asked
/// to draw: the source part, the destination and a copy of the part's 32-bit
/// pixel words, row by row (0xAARRGGBB).
class CStretchRecordingSurface : public Graphics::CDrawSurface
{
public:
    struct SStretch
    {
        Core::C2DRectangle source;
        Core::C2DRectangle destination;
        std::vector<std::uint32_t> pixels;

        std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * source.width + x)]; }
    };

    CStretchRecordingSurface() : CDrawSurface(nullptr) {}

    void DrawStretchedBitmap(Graphics::IBitmap& bitmap, const Core::C2DRectangle& source,
                             const Core::C2DRectangle& destination) override
    {
        SStretch stretch{source, destination, {}};
        const auto* words = static_cast<const std::uint32_t*>(bitmap.GetData());
        const int width = bitmap.GetSize().width;
        for (int y = source.y; y < source.y + source.height; ++y)
            for (int x = source.x; x < source.x + source.width; ++x)
                stretch.pixels.push_back(words[y * width + x]);
        stretches.push_back(stretch);
    }

    std::vector<SStretch> stretches;
};

/// The word of an opaque colour.
constexpr std::uint32_t Opaque(unsigned char red, unsigned char green, unsigned char blue)
{
    return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

} // namespace Orvex::DataModel::GUIWidgets::Testing
