/*
 * Keeps the selection in two parts, its position here and its size in the outline drawer, and asks
 * for a repaint of the area it leaves and the area it takes. Drawing shifts the surface to the
 * position first, because the drawer is not told of it.
 */
#include "Orvex/SkinWidgets/GUIXYZoomSelectorGraphics.h"

#include "Orvex/Graphics/Core/DrawSurface.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
    m_Outline.SetSize(Core::C2DSize(0, 0));
}

void CGUIXYZoomSelectorGraphics::SetRectangle(const Core::C2DRectangle& rectangle)
{
    // Read before the members change, as this area must be repainted to erase the old outline.
    const Core::C2DRectangle old = GetRectangle();
    const Core::C2DPoint position(rectangle.x, rectangle.y);
    const bool moved = position != m_SelectionPosition;
    if (moved)
        m_SelectionPosition = position;
    const bool resized = rectangle.GetSize() != m_Outline.GetSize();
    if (resized)
        m_Outline.SetSize(rectangle.GetSize());
    if (!moved && !resized)
        return;
    RequestRedraw(old);
    RequestRedraw(rectangle);
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetRectangle() const
{
    return Core::C2DRectangle(m_SelectionPosition, m_Outline.GetSize());
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    surface.SaveState();
    surface.Translate(m_SelectionPosition);
    m_Outline.Draw(surface, nullptr);
    surface.RestoreState();
}

bool CGUIXYZoomSelectorGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGUIXYZoomSelectorGraphics::IsTransparent() const
{
    return true;
}

} // namespace Orvex::DataModel::GUIWidgets
