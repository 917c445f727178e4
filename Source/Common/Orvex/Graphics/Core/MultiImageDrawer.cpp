/*
 * Shows one catalog picture chosen by index, passing drawing, hit testing and transparency on to
 * the catalog with that index.
 */
#include "Orvex/Graphics/Core/MultiImageDrawer.h"

#include "Orvex/Core/AssignIfChanged.h"

namespace Orvex::Graphics {

CMultiImageDrawer::CMultiImageDrawer() : m_Catalog(0)
{
}

void CMultiImageDrawer::SetImageIndex(int index)
{
    if (Core::AssignIfChanged(m_ImageIndex, index))
        RequestRedraw();
}

void CMultiImageDrawer::FitToImages()
{
    SetSize(GetMaxImageSize());
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) const
{
    const Core::C2DRectangle area = GetDrawArea(region);
    // Picture and drawer share one origin, so the area is the part read from the picture and its
    // corner the place it is drawn.
    m_Catalog.Draw(m_ImageIndex, surface, area, Core::C2DPoint(area.x, area.y));
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point) const
{
    return m_Catalog.HitTest(m_ImageIndex, point, CImageCatalog::DrawerHitThreshold, Core::C2DPoint(0, 0));
}

bool CMultiImageDrawer::IsTransparent() const
{
    return m_Catalog.IsTransparent(m_ImageIndex);
}

} // namespace Orvex::Graphics
