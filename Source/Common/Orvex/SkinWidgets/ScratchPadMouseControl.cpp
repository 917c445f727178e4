/*
 * Turns mouse gestures into edits of three parameter controls. A left press anchors the pointer
 * and the X and Y positions, and each drag event sets the positions from the total travel since
 * that anchor, so rounding does not add up from move to move. X and Y stay captured until the
 * button is released. The wheel and the Option-click finish their captured edit within one event,
 * while a right click holds its capture from press to release.
 */
#include "Orvex/SkinWidgets/ScratchPadMouseControl.h"

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"
#include "Orvex/SkinWidgets/ParamKnobSteps.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

// The share of normal speed for a drag: a fine ratio of 10 gives 0.1 in fine mode. A ratio of 0 or
// less leaves the speed at 1, which also keeps the division from meeting zero.
float DragFactor(const Controls::IParamControl& control, bool fine)
{
    const int ratio = control.GetFineRatio();
    return fine && ratio > 0 ? 1.0f / static_cast<float>(ratio) : 1.0f;
}

} // namespace

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : CMouseTarget(next), m_Widget(widget), m_X(x), m_Y(y), m_Z(z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierKeyDown(GUI::OptionModifierKey))
    {
        // Three loops rather than one, so that all three controls are captured before the first
        // changes and none is released before the last has changed. `m_Dragging` stays false, so
        // the button up does not release X and Y again.
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->Capture();
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->ResetToDefault();
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->Release();
    }
    else
    {
        m_Dragging = true;
        // `m_FineAtLastMove` may still hold the mode of the previous drag. The first move then
        // anchors again at `m_LastPoint`, which is the press point set here, so nothing jumps.
        Anchor(event.GetPosition());
        const bool fine = event.IsModifierKeyDown(GUI::ShiftModifierKey);
        m_X.SetFineMode(fine);
        m_Y.SetFineMode(fine);
        m_X.Capture();
        m_Y.Capture();
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    // False after an Option-click, which has already released its controls.
    if (m_Dragging)
    {
        m_Dragging = false;
        m_X.Release();
        m_Y.Release();
    }
    const bool fine = event.IsModifierKeyDown(GUI::ShiftModifierKey);
    m_X.SetFineMode(fine);
    m_Y.SetFineMode(fine);
    CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (IsZEnabled())
    {
        m_FineEditDialog.reset();
        m_FineEditDialog = std::make_unique<CGUISysParamFineEditDialog>(m_Z);
        Core::C2DPoint point = event.GetPosition();
        // Converted in place from widget to screen coordinates, the kind of point the keyboard
        // handler passes to the same function.
        m_Widget.ClientToScreen(point);
        OpenFineEditDialog(*m_FineEditDialog, m_Widget, point);
    }
    CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // The capture taken here is held until `OnRightButtonUp`, though the values change at the
    // press.
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
    {
        control->Capture();
        control->ResetToDefault();
    }
    CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
        control->Release();
    CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        const bool shift = event.IsModifierKeyDown(GUI::ShiftModifierKey);
        m_X.SetFineMode(shift);
        m_Y.SetFineMode(shift);
        // Read back from the controls, so the mode they report decides, not the key alone.
        const bool fine = m_X.IsFineMode() || m_Y.IsFineMode();
        // Shift pressed or let go mid-drag: go on from here, without a jump.
        if (fine != m_FineAtLastMove)
            Anchor(m_LastPoint);
        // Either axis in fine mode slows both, so the pointer keeps one scale.
        const float xFactor = DragFactor(m_X, fine);
        const float yFactor = DragFactor(m_Y, fine);
        const Core::C2DPoint point = event.GetPosition();
        // With a range of 40, 10 pixels to the right add 0.25 to the start position, or 0.025 at a
        // fine factor of 0.1. A range of 0 skips the axis, as it would be the divisor.
        if (GetXPixelRange() != 0.0f)
            m_X.SetPosition(static_cast<float>(point.x - m_StartPoint.x) * xFactor / GetXPixelRange() +
                            m_XStartPosition);
        // Start minus current, the reverse of X, because y grows downwards: 8 pixels up at range
        // 40 add 0.2.
        if (GetYPixelRange() != 0.0f)
            m_Y.SetPosition(yFactor * static_cast<float>(m_StartPoint.y - point.y) / GetYPixelRange() +
                            m_YStartPosition);
        // Kept for the next change of mode, which anchors at the last point already applied.
        m_LastPoint = point;
        m_FineAtLastMove = fine;
    }
    CMouseTarget::OnMouseMove(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    // A wheel step has no closing event, so capture, fine mode and release are all settled here.
    m_Z.Capture();
    m_Z.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    m_Z.SetPosition(m_Z.GetPosition() + GetStepMove(m_Z, static_cast<float>(event.GetDelta()), GetZPixelRange()));
    m_Z.SetFineMode(false);
    m_Z.Release();
    CMouseTarget::OnMouseWheel(event);
}

void CScratchPadMouseControl::Anchor(const Core::C2DPoint& point)
{
    // Point and positions must be taken together, since a drag adds the travel from the one to the
    // other. `point` may be `m_LastPoint` itself; assigning it to itself changes nothing.
    m_StartPoint = m_LastPoint = point;
    m_XStartPosition = m_X.GetPosition();
    m_YStartPosition = m_Y.GetPosition();
}

} // namespace Orvex::DataModel::GUIWidgets
