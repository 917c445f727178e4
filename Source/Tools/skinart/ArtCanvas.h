#pragma once

#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

#include <functional>
#include <memory>
#include <string>

namespace SkinArt {

/// A transparent 32-bit picture that the art is drawn into: shapes given as
/// inside tests are blended with their coverage, so that edges are smooth and
/// what lies outside stays transparent; rectangles and text go through the
/// framework's draw surface.
/// Thread: the program's one thread. Real-time safe: no.
/// Units: pixels, x to the right and y downwards from the top left corner.
class CArtCanvas
{
public:
    /// Whether the point (x, y) lies in a shape.
    using CShape = std::function<bool(float x, float y)>;
    /// The colour of a shape at the point (x, y).
    using CPaint = std::function<Orvex::Graphics::CColor(float x, float y)>;

    CArtCanvas(int width, int height);

    /// Limits the fills that follow to the rectangle (clipped to the picture):
    /// a film strip's frame is drawn in its own part only.
    void SetArea(const Orvex::Core::C2DRectangle& area);
    /// Blends `paint` over every pixel of the area in proportion to how much
    /// of the pixel `shape` covers (sampled 4 × 4 per pixel), with `opacity`
    /// from 0 to 1.
    void Fill(const CShape& shape, const CPaint& paint, float opacity = 1.0f);
    /// The same with one colour.
    void Fill(const CShape& shape, const Orvex::Graphics::CColor& color, float opacity = 1.0f);
    /// One line of text centred in the rectangle, DejaVu Sans of `height`
    /// pixels.
    void DrawText(const char* text, const Orvex::Core::C2DRectangle& rectangle, const Orvex::Graphics::CColor& color,
                  int height, bool bold);
    /// Writes the picture as a PNG file; false when it could not.
    bool Save(const std::string& path) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
    Orvex::Core::C2DRectangle m_Area;
    Orvex::Graphics::CDIBBitmap m_Bitmap;
    std::unique_ptr<Orvex::Graphics::IDrawSurface> m_Surface;
};

} // namespace SkinArt
