/*
 * Puts reset gestures in front of a button's mouse and keyboard targets; the events used here are
 * also handed to the base classes, so the button's own handling still runs.
 */
#include "Orvex/SkinWidgets/SkinParamDropDownUserControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

bool IsDropDownResetKey(const GUI::IKeyEvent& event)
{
    return event.GetCharacter() == 'd' || event.GetCharacter() == 'D';
}

} // namespace

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeyboard,
                                                             Controls::IParamControl& control)
    : CMouseTarget(nextMouse), CKeyboardTarget(nextKeyboard), m_Control(control)
{
}

CSkinParamDropDownUserControl::~CSkinParamDropDownUserControl() = default;

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
    // Passed on first, so the click is handled before the parameter changes; the capture then
    // brackets the reset alone.
    CMouseTarget::OnRightClick(event);
    m_Control.Capture();
    m_Control.ResetToDefault();
    m_Control.Release();
}

bool CSkinParamDropDownUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // A reset key is accepted without asking the next target; otherwise a refusal there could hide
    // the key from this handler.
    return IsDropDownResetKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsDropDownResetKey(event))
        m_Control.ResetToDefault();
    CKeyboardTarget::OnKeyDown(event);
}

} // namespace Orvex::DataModel::GUIWidgets
