/*
 * Fills its area with a single colour. SetColor requests a repaint only for a different colour,
 * and Draw limits the fill to the area asked for.
 */
#include "Orvex/Graphics/Core/ColorDrawer.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

namespace Orvex::Graphics {

CColorDrawer::CColorDrawer(const CColor& color, bool hitTestable) : m_Color(color), m_HitTestable(hitTestable)
{
}

void CColorDrawer::SetColor(const CColor& color)
{
    if (Core::AssignIfChanged(m_Color, color))
        RequestRedraw();
}

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) const
{
    surface.SetFillColor(m_Color);
    surface.FillRectangle(GetDrawArea(region));
}

bool CColorDrawer::HitTest(const Core::C2DPoint&) const
{
    return m_HitTestable;
}

// Holds because Draw paints the whole requested area, leaving nothing behind it visible.
bool CColorDrawer::IsTransparent() const
{
    return false;
}

} // namespace Orvex::Graphics
