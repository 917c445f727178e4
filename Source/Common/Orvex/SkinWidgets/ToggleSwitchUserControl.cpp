/*
 * Turns mouse and key events into a momentary switch of one parameter. The event handlers funnel
 * into SetOn, which alone drives the control and the pushed look, and then hand the event on to
 * the mouse or keyboard base class. m_On holds the present state, and m_RememberedOn carries it
 * from a leave to the next enter.
 */
#include "Orvex/SkinWidgets/ToggleSwitchUserControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/SkinWidgets/PushKeys.h"

namespace Orvex::DataModel::GUIWidgets {

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::CLightWidget& widget, Controls::IParamControl& control,
                                                   CPushableWidgetState& state)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_Widget(widget), m_Control(control), m_State(state)
{
}

CToggleSwitchUserControl::~CToggleSwitchUserControl() = default;

void CToggleSwitchUserControl::SetOn(bool on)
{
    // A repeated key-down, or a button press while a key already holds the switch, ends here, so
    // Capture and Release stay paired one to one.
    if (on == m_On)
        return;
    m_On = on;
    if (on)
    {
        m_Control.Capture();
        m_Control.SetPosition(1.0f);
    }
    else
    {
        // The position goes back before the release, so that the change to 0 still falls inside
        // the capture.
        m_Control.SetPosition(0.0f);
        m_Control.Release();
    }
    m_State.SetPushed(on);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    SetOn(true);
    CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetOn(false);
    // A release after the pointer has left finds the switch already off; clearing the memory keeps
    // the next enter from switching it on.
    m_RememberedOn = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The press of the second click never comes: a short pulse at its release.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    SetOn(m_RememberedOn);
    CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Must come before SetOn(false), which clears m_On.
    m_RememberedOn = m_On;
    SetOn(false);
    CMouseTarget::OnMouseLeave(event);
}

bool CToggleSwitchUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsPushKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsPushKey(event))
        SetOn(true);
    CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsPushKey(event))
        SetOn(false);
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Orvex::DataModel::GUIWidgets
