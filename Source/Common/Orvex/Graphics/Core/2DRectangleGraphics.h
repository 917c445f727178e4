#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::Graphics {

/// The outline of the drawer's rectangle in one colour, white at first.
/// Thread: GUI. Real-time safe: no.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    C2DRectangleGraphics() = default;

    /// Repaints the whole drawer when the colour changes.
    void SetColor(const CColor& color);
    CColor GetColor() const { return m_Color; }

    /// Strokes the outline of (0, 0, width, height) with a solid pen on a
    /// transparent background; nothing at all for size (0, 0).
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    /// Never hit, and transparent inside.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

private:
    static constexpr int SolidPen = 0;

    CColor m_Color{255, 255, 255};
};

} // namespace Orvex::Graphics
