/*
 * Draws a one-colour frame around the drawer's bounds. SetColor asks for a repaint through the
 * base class only when the colour differs, and Draw reads colour and size afresh on each call.
 */
#include "Orvex/Graphics/Core/2DRectangleGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

namespace Orvex::Graphics {

void C2DRectangleGraphics::SetColor(const CColor& color)
{
    if (Core::AssignIfChanged(m_Color, color))
        RequestRedraw();
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*) const
{
    const Core::C2DSize size = GetSize();
    // Both extents must be 0 to skip the drawing, so a size of (5, 0) still reaches DrawRectangle.
    if (size.width == 0 && size.height == 0)
        return;
    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(SolidPen);
    surface.DrawRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
}

bool C2DRectangleGraphics::HitTest(const Core::C2DPoint&) const
{
    return false;
}

bool C2DRectangleGraphics::IsTransparent() const
{
    return true;
}

} // namespace Orvex::Graphics
