/*
 * Moves the parameter to the press point when the track is pressed beside the thumb, then lets the
 * knob handler start its drag. The jump has to come first: the knob handler takes the current
 * position as the start of the drag, and with the old one the first mouse move would undo the
 * jump.
 */
#include "Orvex/SkinWidgets/ParamSliderMouseTarget.h"

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"

namespace Orvex::DataModel::GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                                 CPushableWidgetState& state, Controls::IParamControl& control,
                                                 CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(next, widget, state, control), m_Graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint thumb = m_Graphics.GetThumbOrigin();
    // The thumb tests points relative to its own corner: a press at (50, 12) with the thumb at
    // (44, 4) is tested as (6, 8).
    const bool onThumb = m_Graphics.GetThumb().HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    if (!onThumb && !event.IsModifierKeyDown(GUI::OptionModifierKey) && GetWidget().IsEnabled())
    {
        GetControl().Capture();
        GetControl().SetPosition(GetPositionAt(point));
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

float CParamSliderMouseTarget::GetPositionAt(const Core::C2DPoint& point) const
{
    CMultiBitmapLinearDrawer& track = m_Graphics.GetTrack();
    const Core::C2DPoint origin = m_Graphics.GetTrackOrigin();
    const Core::C2DSize size = track.GetSize();
    const int before = track.GetMarginBefore();
    const int after = track.GetMarginAfter();
    if (track.IsHorizontal())
    {
        const int length = size.width - before - after;
        // With width 120, margins of 10 and origin 0, the usable length is 100 and x = 35 gives
        // 0.25. A press in a margin gives a result below 0 or above 1.
        return length < 1 ? 0.0f : static_cast<float>(point.x - before - origin.x) / static_cast<float>(length);
    }
    const int length = size.height - before - after;
    // The top is the maximum, so the margin after the track lies at the top and is the one
    // subtracted.
    return length < 1 ? 0.0f : 1.0f - static_cast<float>(point.y - after - origin.y) / static_cast<float>(length);
}

} // namespace Orvex::DataModel::GUIWidgets
