/*
 * Turns mouse and Return key events into pushes of a button and runs its action on release. The
 * handlers share the pushed state and a remembered flag that carries a held press across leaving
 * and coming back. Each handler also passes its event on to the base target.
 */
#include "Orvex/SkinWidgets/ActionButtonUserControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/MouseEvent.h"

namespace Orvex::DataModel::GUIWidgets {

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::CLightWidget& widget,
                                                   Core::TConnectablePointer<Objects::IConstAction>& action,
                                                   CPushableWidgetState& state)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_Widget(widget), m_Action(action), m_State(state)
{
}

CActionButtonUserControl::~CActionButtonUserControl() = default;

void CActionButtonUserControl::Push()
{
    // Checks both the shown value and the underlying flag, which can differ while the widget is
    // disabled.
    if (!IsStatePushed() && !m_State.IsPushed())
        m_State.SetPushed(true);
}

void CActionButtonUserControl::Unpush()
{
    if (m_State.IsPushed())
        m_State.SetPushed(false);
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    Push();
    CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    const bool over = m_Widget.IsMouseOver();
    if (IsStatePushed())
    {
        Unpush();
        if (over)
            m_Action->Execute();
    }
    // Forgets the held press. After press, leave and a release outside, coming back must not push
    // the button again.
    m_RememberedPushed = false;
    CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The press of the second click never comes: it is played here, and the
    // release that came before found nothing pushed.
    OnLeftButtonDown(event);
    // Both played events also reach the base target, ahead of the double click itself.
    OnLeftButtonUp(event);
    CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Sets the state only when the shown value and the flag both differ from the remembered one.
    if (m_RememberedPushed != IsStatePushed() && m_RememberedPushed != m_State.IsPushed())
        m_State.SetPushed(m_RememberedPushed);
    CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Must be read before `Unpush`, which clears the state it records.
    m_RememberedPushed = IsStatePushed();
    if (m_RememberedPushed)
        Unpush();
    CMouseTarget::OnMouseLeave(event);
}

bool CActionButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::ReturnKeyCode || CKeyboardTarget::AcceptsKey(event);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (event.GetKeyCode() == GUI::ReturnKeyCode)
        Push();
    CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // Unlike a mouse release, this does not ask where the pointer is.
    if (event.GetKeyCode() == GUI::ReturnKeyCode && IsStatePushed())
    {
        Unpush();
        m_Action->Execute();
    }
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Orvex::DataModel::GUIWidgets
