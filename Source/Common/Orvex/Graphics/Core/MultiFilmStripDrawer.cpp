/*
 * Shows one frame of a film strip by shifting the drawer's coordinates along the strip. Drawing
 * and hit testing add the same frame offset, so a point is tested against the frame that is seen.
 * The offset is worked out afresh on each call from the strip, frame, count and orientation, so no
 * stored position can go stale.
 */
#include "Orvex/Graphics/Core/MultiFilmStripDrawer.h"

#include "Orvex/Core/AssignIfChanged.h"

#include <cstdint>

namespace Orvex::Graphics {

CMultiFilmStripDrawer::CMultiFilmStripDrawer() : m_Catalog(0)
{
}

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
    if (index == m_StripIndex)
        return;
    // Compared before the assignment below, while the old index is still known.
    const bool samePicture = m_Catalog.IsSameImage(m_StripIndex, index);
    m_StripIndex = index;
    if (!samePicture)
        RequestRedraw();
}

void CMultiFilmStripDrawer::SetFrameIndex(int index)
{
    if (Core::AssignIfChanged(m_FrameIndex, index))
        RequestRedraw();
}

void CMultiFilmStripDrawer::FitToFrames()
{
    Core::C2DSize frame = m_Catalog.GetMaxImageSize();
    if (m_Vertical)
        frame.height /= GetSafeFramesCount();
    else
        frame.width /= GetSafeFramesCount();
    SetSize(frame);
}

Core::C2DPoint CMultiFilmStripDrawer::GetFrameOffset() const
{
    // The product comes first: frames of a strip whose length the count does
    // not divide are spread over all of it. Wide enough for any frame index.
    const Core::C2DSize strip = m_Catalog.GetImageSize(m_StripIndex);
    const std::int64_t length = m_Vertical ? strip.height : strip.width;
    // With a strip 101 long and 3 frames, frame 2 starts at 202 / 3 = 67; dividing first would
    // give 66.
    const int offset = static_cast<int>(length * m_FrameIndex / GetSafeFramesCount());
    return m_Vertical ? Core::C2DPoint(0, offset) : Core::C2DPoint(offset, 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) const
{
    const Core::C2DRectangle area = GetDrawArea(region);
    Core::C2DRectangle source = area;
    // Only the source moves along the strip; the destination stays at the area's corner.
    source += GetFrameOffset();
    m_Catalog.Draw(m_StripIndex, surface, source, Core::C2DPoint(area.x, area.y));
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point) const
{
    Core::C2DPoint inStrip = point;
    inStrip += GetFrameOffset();
    return m_Catalog.HitTest(m_StripIndex, inStrip, CImageCatalog::DrawerHitThreshold, Core::C2DPoint(0, 0));
}

bool CMultiFilmStripDrawer::IsTransparent() const
{
    return m_Catalog.IsTransparent(m_StripIndex);
}

} // namespace Orvex::Graphics
