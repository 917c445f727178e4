/*
 * Turns mouse and key events on one button into edits of its parameter. The left button, the
 * pointer's comings and goings and the push keys meet in SetPushed, which compares the request
 * with the shown state before it captures or releases, and StepForward works out the new position.
 * Resets go straight to the control. The handlers pass their event on to the base class last.
 */
#include "Orvex/SkinWidgets/ButtonUserControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/SkinWidgets/PushKeys.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

bool IsButtonResetKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::CharacterKeyCode && event.GetCharacter() == 'd';
}

} // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::CLightWidget& widget, Controls::IParamControl& control,
                                       CPushableWidgetState& state)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_Widget(widget), m_Control(control), m_State(state)
{
}

CButtonUserControl::~CButtonUserControl() = default;

void CButtonUserControl::SetPushed(bool pushed, bool apply)
{
    if (pushed == (m_State.GetValue() == PushableWidget::Pushed))
        return;
    if (pushed)
    {
        m_Control.Capture();
    }
    else
    {
        // The step comes before the release so that the new position still belongs to the captured
        // edit.
        if (apply)
            StepForward();
        m_Control.Release();
    }
    m_State.SetPushed(pushed);
}

void CButtonUserControl::StepForward()
{
    // The cast drops any fraction. Counts of 1 or less, negative ones included, leave here, so
    // last is at least 1 and can divide.
    const float steps = static_cast<float>(static_cast<int>(m_Control.GetStepsCountInView()));
    if (!(steps > 1.0f))
        return;
    const float last = steps - 1.0f;
    // The nearest step, halves up: the product in single precision, the
    // half added in double.
    const float scaled = m_Control.GetPosition() * last;
    // With 4 steps, last is 3: position 0.34 scales to 1.02, gives index 1 and moves on to 2/3.
    // Position 1 gives index 3, which is not below last, so it wraps to 0 when looping and stays
    // otherwise.
    const int index = static_cast<int>(static_cast<double>(scaled) + 0.5);
    if (static_cast<float>(index) < last)
        m_Control.SetPosition(static_cast<float>(index + 1) / last);
    else if (m_Loop)
        m_Control.SetPosition(0.0f);
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    if (event.IsModifierKeyDown(GUI::OptionModifierKey))
    {
        // The reset is a complete edit of its own and does not push the button, so the button-up
        // that follows has no press to end.
        m_Control.Capture();
        m_Control.ResetToDefault();
        m_Control.Release();
    }
    else
    {
        SetPushed(true, true);
    }
    CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    SetPushed(false, m_Widget.IsMouseOver());
    // Without this, a button let go outside the widget would be pushed again when the pointer
    // comes back.
    m_RememberedPushed = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The press of the second click never comes: it is played here, and the
    // release that came before found nothing pushed.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // This capture stays open until OnRightButtonUp releases it.
    m_Control.Capture();
    m_Control.ResetToDefault();
    CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.Release();
    CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    SetPushed(m_RememberedPushed, false);
    CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Read before SetPushed clears the state; OnMouseEnter uses it to resume the press.
    m_RememberedPushed = m_State.GetValue() == PushableWidget::Pushed;
    SetPushed(false, false);
    CMouseTarget::OnMouseLeave(event);
}

bool CButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsButtonResetKey(event) || IsPushKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // A repeated key-down while the button shows pushed returns early in SetPushed, so no second
    // capture is taken.
    if (IsButtonResetKey(event))
        m_Control.ResetToDefault();
    else if (IsPushKey(event))
        SetPushed(true, true);
    CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsPushKey(event))
        SetPushed(false, true);
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Orvex::DataModel::GUIWidgets
