/*
 * Turns mouse gestures into edits of one parameter and passes each event on to the base target. A
 * left press records an anchor, the press point and the position at that time, and each drag event
 * computes the position afresh from it, so rounding does not add up over a long drag. The wheel
 * and Option-click capture and release within one call, while the left and right buttons hold the
 * capture until their button up.
 */
#include "Orvex/SkinWidgets/ParamKnobMouseControl.h"

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"
#include "Orvex/SkinWidgets/ParamKnobSteps.h"

namespace Orvex::DataModel::GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                               CPushableWidgetState& state, Controls::IParamControl& control)
    : CMouseTarget(next), m_Widget(widget), m_Control(control), m_State(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    if (m_Widget.IsEnabled())
    {
        if (!event.IsModifierKeyDown(GUI::OptionModifierKey))
        {
            m_Dragging = true;
            // The start is read at the time of the call, so a derived class that moves the
            // position before calling this handler makes the drag go on from the new place.
            m_StartPosition = m_Control.GetPosition();
            m_DownPoint = m_LastPoint = event.GetPosition();
            m_FineAtLastEvent = m_Control.IsFineMode();
            m_Control.Capture();
            m_State.SetPushed(true);
        }
        else
        {
            // The whole edit happens here and no drag is started, so moving the mouse afterwards
            // leaves the reset value alone.
            m_Control.Capture();
            m_Control.ResetToDefault();
            m_Control.Release();
        }
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    m_Dragging = false;
    m_Control.Release();
    m_State.SetPushed(false);
    CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (m_Widget.IsEnabled())
    {
        m_FineEditDialog.reset();
        m_FineEditDialog = std::make_unique<CGUISysParamFineEditDialog>(m_Control);
        Core::C2DPoint point = event.GetPosition();
        // The event's point is relative to the widget, while the dialog is opened at a screen
        // point; the conversion changes the point in place.
        m_Widget.ClientToScreen(point);
        OpenFineEditDialog(*m_FineEditDialog, m_Widget, point);
    }
    CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    if (m_Widget.IsEnabled())
    {
        m_Control.Capture();
        m_Control.ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.Release();
    CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging && m_Widget.IsEnabled())
    {
        m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
        const bool fine = m_Control.IsFineMode();
        // The factor applies to the whole distance from the anchor. With range 60 and fine ratio
        // 10, a drag of 30 pixels has added 0.5; pressing Shift without a new anchor would make it
        // 0.05.
        if (fine != m_FineAtLastEvent)
        {
            // Shift pressed or let go mid-drag: go on from here, without a jump.
            m_DownPoint = m_LastPoint;
            m_StartPosition = m_Control.GetPosition();
        }
        const Core::C2DPoint point = event.GetPosition();
        // Pixel y grows downwards, so the vertical difference is taken the other way round: from y
        // 100 to y 70 gives 30, which adds 0.5 with a range of 60.
        const int delta = m_Horizontal ? point.x - m_DownPoint.x : m_DownPoint.y - point.y;
        if (m_PixelRange != 0.0f)
            m_Control.SetPosition(GetFineFactor(m_Control) * static_cast<float>(delta) / m_PixelRange +
                                  m_StartPosition);
        m_LastPoint = point;
        m_FineAtLastEvent = fine;
    }
    CMouseTarget::OnMouseMove(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    if (m_Widget.IsEnabled())
    {
        m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
        // Fine mode has to be set by now, as the move depends on it. A delta of 2 on an
        // eleven-step display moves 2 / 10 = 0.2.
        const float move = GetStepMove(m_Control, static_cast<float>(event.GetDelta()), m_PixelRange);
        m_Control.Capture();
        m_Control.SetPosition(m_Control.GetPosition() + move);
        m_Control.Release();
        // A wheel turn has no closing event to update fine mode, so it is ended here.
        m_Control.SetFineMode(false);
    }
    CMouseTarget::OnMouseWheel(event);
}

} // namespace Orvex::DataModel::GUIWidgets
