/*
 * Turns presses, drags and releases on the pad into zooms and offsets for both axes. A plain left
 * press captures the four zoom parameters and starts a selection, drags resize the outline, and
 * the release runs ApplySelection before it releases the parameters and empties the outline.
 * Option-click and right click capture, reset and release instead. m_Dragging tells the left
 * release whether a selection is under way.
 */
#include "Orvex/SkinWidgets/GUIXYZoomSelectorMouseControl.h"

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"

#include <algorithm>

namespace Orvex::DataModel::GUIWidgets {

namespace {

/// The pixels from one corner to the other, both inside, whichever way the
/// pointer went from the first.
Core::C2DRectangle Span(const Core::C2DPoint& a, const Core::C2DPoint& b)
{
    return Core::C2DRectangle(Core::C2DPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                              Core::C2DPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

/// A pixel coordinate from a product computed in single precision.
int RoundToPixel(float value)
{
    // Adding 0.5 and cutting the fraction rounds 2.5 to 3; the cut goes towards zero, so -1.2
    // gives 0.
    return static_cast<int>(static_cast<double>(value) + 0.5);
}

/// The scroll that puts `centre`, a position in the whole range, in the
/// middle of a view zoomed by `zoom` (not 1).
float CentringScroll(float centre, float zoom)
{
    // A view at scroll s starts at (zoom - 1) * s / zoom and is 1 / zoom wide. Centre 0.375 at
    // zoom 4 gives (1.5 - 0.5) / 3 = 0.333, a view from 0.25 to 0.5. A centre near an edge can
    // give a result outside 0 to 1.
    return (centre * zoom - 0.5f) / (zoom - 1.0f);
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next,
                                                               CGUIXYZoomSelectorGraphics& graphics,
                                                               Controls::IParamControl& x,
                                                               Controls::IParamControl& y, const SZoomControls& zoom)
    : CMouseCoordinatesMouseControl(next, graphics, x, y), m_Graphics(graphics), m_Zoom(zoom)
{
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierKeyDown(GUI::OptionModifierKey))
    {
        CaptureZoom();
        ResetZoom();
        ReleaseZoom();
    }
    else
    {
        m_Dragging = true;
        m_StartPoint = event.GetPosition();
        m_Graphics.SetRectangle(Core::C2DRectangle(m_StartPoint, m_StartPoint));
        CaptureZoom();
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        // ApplySelection divides by the width and the height less 1, so a pad one pixel wide or
        // high takes no zoom.
        const Core::C2DSize size = m_Graphics.GetSize();
        if (size.width > 1 && size.height > 1)
            ApplySelection(event.GetPosition());
        ReleaseZoom();
        m_Graphics.SetRectangle(Core::C2DRectangle(event.GetPosition(), Core::C2DSize(0, 0)));
    }
    CMouseTarget::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
    CaptureZoom();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&)
{
    ResetZoom();
    ReleaseZoom();
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
        m_Graphics.SetRectangle(Span(m_StartPoint, event.GetPosition()));
    CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::CaptureZoom()
{
    for (Controls::IParamControl* control : {&m_Zoom.xZoom, &m_Zoom.yZoom, &m_Zoom.xOffset, &m_Zoom.yOffset})
        control->Capture();
}

void CGUIXYZoomSelectorMouseControl::ResetZoom()
{
    for (Controls::IParamControl* control : {&m_Zoom.xZoom, &m_Zoom.yZoom, &m_Zoom.xOffset, &m_Zoom.yOffset})
        control->ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::ReleaseZoom()
{
    for (Controls::IParamControl* control : {&m_Zoom.xZoom, &m_Zoom.yZoom, &m_Zoom.xOffset, &m_Zoom.yOffset})
        control->Release();
}

void CGUIXYZoomSelectorMouseControl::ApplySelection(Core::C2DPoint end)
{
    const Core::C2DSize size = m_Graphics.GetSize();
    const float width = static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    // The view in force is read before any parameter is set, because the mappings may follow the
    // new zooms.
    const float zx = GetXTarget().GetZoom();
    const float sx = GetXTarget().GetScroll();
    const float zy = GetYTarget().GetZoom();
    const float sy = GetYTarget().GetScroll();

    // The end stays on the pixels that show the whole ranges in this view.
    const float xStart = (1.0f - zx) * sx;
    // At zoom 0.5 and scroll 0.5 the whole range covers only the middle half: on 101 pixels xStart
    // is 0.25 and the end is held between 25 and 75.
    end.x = std::max(end.x, RoundToPixel((width - 1.0f) * xStart));
    end.x = std::min(end.x, RoundToPixel((xStart + zx) * (width - 1.0f)));
    const float yStart = (1.0f - zy) * (1.0f - sy);
    end.y = std::max(end.y, RoundToPixel(yStart * (height - 1.0f)));
    end.y = std::min(end.y, RoundToPixel((yStart + zy) * (height - 1.0f)));

    const Core::C2DRectangle selection = Span(m_StartPoint, end);
    m_Graphics.SetRectangle(selection);
    const float x1 = static_cast<float>(selection.x);
    const float x2 = static_cast<float>(selection.x + selection.width);
    const float y1 = static_cast<float>(selection.y);
    const float y2 = static_cast<float>(selection.y + selection.height);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // The selection fills the whole pad, not the pad less one pixel.
    const float fx = dx > 1.0f ? width / dx : 1.0f;
    // A side of one pixel or less keeps the factor 1, so the zoom stays and only the centre moves.
    const float fy = dy > 1.0f ? height / dy : 1.0f;

    // The factor multiplies the zoom in force: 50 of 200 pixels at zoom 2 give 2 * 4 = 8.
    m_Zoom.xZoom.GetObject().SetValue(zx * fx);
    m_Zoom.yZoom.GetObject().SetValue(zy * fy);
    const float newZx = m_Zoom.xZoom.GetObject().GetValue();
    const float newZy = m_Zoom.yZoom.GetObject().GetValue();
    // At zoom 1 CentringScroll would divide by zero; the offset then keeps its value.
    if (newZx != 1.0f)
    {
        const auto c =
            static_cast<float>((static_cast<double>(x1) + static_cast<double>(x2)) * 0.5 / (size.width - 1.0));
        // c is a position in the old view, cx the same spot in the whole range: zoom 2, scroll 0.5
        // and c = 0.25 give (0.5 + 0.25) / 2 = 0.375.
        const float cx = ((zx - 1.0f) * sx + c) / zx;
        m_Zoom.xOffset.GetObject().SetValue(CentringScroll(cx, newZx));
    }
    if (newZy != 1.0f)
    {
        // Positions grow upwards, pixels downwards.
        const auto c = static_cast<float>(1.0 + (static_cast<double>(y1) + static_cast<double>(y2)) * 0.5 /
                                                    (1.0 - size.height));
        // On 101 rows a selection centred on row 25 has c = 1 - 25 / 100 = 0.75.
        const float cy = ((zy - 1.0f) * sy + c) / zy;
        m_Zoom.yOffset.GetObject().SetValue(CentringScroll(cy, newZy));
    }
}

} // namespace Orvex::DataModel::GUIWidgets
