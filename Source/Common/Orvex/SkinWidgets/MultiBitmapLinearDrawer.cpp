/*
 * Draws a track by cutting two equally placed pictures at the current position. The setters store
 * a changed value and request a redraw; the cut itself is worked out anew in each Draw. Draw
 * splits the track into margin, filled part, rest and margin, and DrawPart clips each piece and
 * copies it from the picture chosen for it. Hit testing makes its own, simpler cut from the normal
 * picture's size.
 */
#include "Orvex/SkinWidgets/MultiBitmapLinearDrawer.h"

#include "Orvex/Core/AssignIfChanged.h"

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

namespace {

constexpr float MaskThreshold = 0.2f;

int PartLength(int length, float position)
{
    return static_cast<int>(static_cast<float>(length) * position + 0.5f);
}

} // namespace

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer(int setsCount) : m_Images(setsCount), m_SelectedImages(setsCount)
{
}

template <class T>
void CMultiBitmapLinearDrawer::Change(T& field, T value)
{
    Core::SetIfChanged(field, value, [this] { RequestRedraw(); });
}

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    // A NaN never replaces the position: it would cut the track nowhere.
    if (position < m_Position || position > m_Position)
    {
        m_Position = position;
        RequestRedraw();
    }
}

void CMultiBitmapLinearDrawer::SetImageIndex(int index)
{
    Change(m_ImageIndex, index);
}

void CMultiBitmapLinearDrawer::SetReverse(bool reverse)
{
    Change(m_Reverse, reverse);
}

void CMultiBitmapLinearDrawer::SetOrientation(bool horizontal)
{
    Change(m_Horizontal, horizontal);
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int pixels)
{
    Change(m_MarginBefore, pixels);
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int pixels)
{
    Change(m_MarginAfter, pixels);
}

// Width and height are taken separately and may come from different pictures: 20 by 100 and 30 by
// 80 give 30 by 100. No setter here calls this, so it has to be called once the catalogs are
// filled.
void CMultiBitmapLinearDrawer::UpdateSize()
{
    const Core::C2DSize normal = m_Images.GetMaxImageSize();
    const Core::C2DSize selected = m_SelectedImages.GetMaxImageSize();
    SetSize(Core::C2DSize(std::max(normal.width, selected.width), std::max(normal.height, selected.height)));
}

void CMultiBitmapLinearDrawer::DrawPart(Graphics::IDrawSurface& surface, const Core::C2DRectangle& area,
                                        const Core::C2DRectangle& part, bool selected) const
{
    // The visible rectangle serves as both source and destination, so each piece shows the pixels
    // that lie at the same place in its picture and the pieces join without a shift.
    const Core::C2DRectangle visible = part.Intersect(area);
    if (visible.width <= 0 || visible.height <= 0)
        return;
    (selected ? m_SelectedImages : m_Images)
        .Draw(m_ImageIndex, surface, visible, Core::C2DPoint(visible.x, visible.y));
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const
{
    const Core::C2DRectangle area = GetDrawArea(region);
    const Core::C2DSize size = GetSize();
    const bool atStart = !(m_Position < 0.0f || m_Position > 0.0f);
    const bool atEnd = !(m_Position < 1.0f || m_Position > 1.0f);
    // The margin before lights once the position leaves 0, the one after only
    // at 1; reverse swaps the pictures.
    const bool beforeSelected = !atStart != m_Reverse;
    const bool afterSelected = atEnd != m_Reverse;
    if (m_Horizontal)
    {
        const int length = size.width - m_MarginBefore - m_MarginAfter;
        // The rest is length - filled, so rounding leaves no gap or overlap. With width 100,
        // margins of 10 and position 0.25, length is 80 and filled 20: the pieces cover 0 to 10,
        // 10 to 30, 30 to 90 and 90 to 100.
        const int filled = PartLength(length, m_Position);
        DrawPart(surface, area, Core::C2DRectangle(0, 0, m_MarginBefore, size.height), beforeSelected);
        DrawPart(surface, area, Core::C2DRectangle(m_MarginBefore, 0, filled, size.height), !m_Reverse);
        DrawPart(surface, area, Core::C2DRectangle(m_MarginBefore + filled, 0, length - filled, size.height),
                 m_Reverse);
        DrawPart(surface, area, Core::C2DRectangle(size.width - m_MarginAfter, 0, m_MarginAfter, size.height),
                 afterSelected);
        return;
    }
    const int length = size.height - m_MarginBefore - m_MarginAfter;
    const int filled = PartLength(length, m_Position);
    // Pixels count downwards, so the pieces run in the opposite order, from the end of the range
    // to its start. The same numbers as a height put the rest at 10 to 70 and the filled part at
    // 70 to 90.
    DrawPart(surface, area, Core::C2DRectangle(0, 0, size.width, m_MarginAfter), afterSelected);
    DrawPart(surface, area, Core::C2DRectangle(0, m_MarginAfter, size.width, length - filled), m_Reverse);
    DrawPart(surface, area, Core::C2DRectangle(0, m_MarginAfter + length - filled, size.width, filled), !m_Reverse);
    DrawPart(surface, area, Core::C2DRectangle(0, size.height - m_MarginBefore, size.width, m_MarginBefore),
             beforeSelected);
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DSize image = m_Images.GetImageSize(m_ImageIndex);
    bool selected = false;
    if (m_Horizontal)
        selected = point.x < PartLength(image.width, m_Position);
    else
        selected = point.y >= image.height - PartLength(image.height, m_Position);
    return (selected ? m_SelectedImages : m_Images)
        .HitTest(m_ImageIndex, point, MaskThreshold, Core::C2DPoint(0, 0));
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    return m_Images.IsTransparent(m_ImageIndex) || m_SelectedImages.IsTransparent(m_ImageIndex);
}

} // namespace Orvex::DataModel::GUIWidgets
