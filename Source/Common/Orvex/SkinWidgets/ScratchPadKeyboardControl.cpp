/*
 * Turns key events into edits of three parameter controls. A key down first sets fine mode, then
 * moves one control through `Step`, which captures it; the accepted key up releases all three, so
 * an edit spans several events. Both handlers end in the base class, whether or not the key was
 * used here. The pixel ranges and the Z switch come from `CScratchPadRanges`.
 */
#include "Orvex/SkinWidgets/ScratchPadKeyboardControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"
#include "Orvex/SkinWidgets/ParamEditKeys.h"
#include "Orvex/SkinWidgets/ParamKnobSteps.h"

namespace Orvex::DataModel::GUIWidgets {

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                                                       Controls::IParamControl& x, Controls::IParamControl& y,
                                                       Controls::IParamControl& z)
    : CKeyboardTarget(next), m_Widget(widget), m_X(x), m_Y(y), m_Z(z)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Set on all three before the switch, so a step already runs in the mode that Shift asks for.
    const bool fine = event.IsModifierKeyDown(GUI::ShiftModifierKey);
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
        control->SetFineMode(fine);
    // Repeats gathered in one event become one larger move: a count of 3 on the up arrow is a
    // single step of 3.
    const float repeats = static_cast<float>(event.GetRepeatCount());
    switch (event.GetKeyCode())
    {
    case GUI::UpArrowKeyCode:
        Step(m_Y, repeats, GetYPixelRange());
        break;
    case GUI::DownArrowKeyCode:
        Step(m_Y, -repeats, GetYPixelRange());
        break;
    case GUI::LeftArrowKeyCode:
        Step(m_X, -repeats, GetXPixelRange());
        break;
    case GUI::RightArrowKeyCode:
        Step(m_X, repeats, GetXPixelRange());
        break;
    case GUI::PageUpKeyCode:
        // The control's own ratio scales the page step: ratio 5 with a repeat count of 2 moves 10
        // key steps.
        Step(m_Y, repeats * m_Y.GetLargeStepRatio(), GetYPixelRange());
        break;
    case GUI::PageDownKeyCode:
        Step(m_Y, -repeats * m_Y.GetLargeStepRatio(), GetYPixelRange());
        break;
    case GUI::CharacterKeyCode:
        OnCharacter(event.GetCharacter(), repeats);
        break;
    default:
        break;
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // The "e" key is left out because its key down opened a dialog that holds Z captured; a
    // release here would end that capture under the open dialog.
    if (AcceptsKey(event) && !IsFineEditKey(event))
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->Release();
    const bool fine = event.IsModifierKeyDown(GUI::ShiftModifierKey);
    for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
        control->SetFineMode(fine);
    CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // A range test, so it leans on the order of the key codes: the arrows and page keys that
    // `OnKeyDown` handles must lie between these two.
    if (code >= GUI::UpArrowKeyCode && code <= GUI::PageDownKeyCode)
        return true;
    if (code == GUI::CharacterKeyCode && IsParamEditCharacter(event.GetCharacter()))
        return true;
    return CKeyboardTarget::AcceptsKey(event);
}

void CScratchPadKeyboardControl::Step(Controls::IParamControl& control, float steps, float range)
{
    // Captured before the move so that the change falls inside the edit; the release is left to
    // `OnKeyUp`.
    control.Capture();
    control.SetPosition(control.GetPosition() + GetStepMove(control, steps, range));
}

void CScratchPadKeyboardControl::OnCharacter(int character, float repeats)
{
    switch (character)
    {
    case '+':
        // Steps act on the position, which runs against the value when Z is reversed. For "+" with
        // one repeat a reversed Z gets -1 step: its position falls and its value rises.
        Step(m_Z, m_Z.IsReverse() ? -repeats : repeats, GetZPixelRange());
        break;
    case '-':
        Step(m_Z, m_Z.IsReverse() ? repeats : -repeats, GetZPixelRange());
        break;
    case 'D':
    case 'd':
        for (Controls::IParamControl* control : {&m_X, &m_Y, &m_Z})
            control->ResetToDefault();
        break;
    case 'E':
    case 'e':
        if (IsZEnabled())
            OpenDialog();
        break;
    default:
        break;
    }
}

void CScratchPadKeyboardControl::OpenDialog()
{
    // The old dialog goes before the new one is built. With the assignment alone, both would exist
    // on `m_Z` for a moment.
    m_FineEditDialog.reset();
    m_FineEditDialog = std::make_unique<CGUISysParamFineEditDialog>(m_Z);
    const Core::C2DSize size = m_Widget.GetGraphics().GetSize();
    Core::C2DPoint point = m_Widget.GetScreenPosition();
    // Half the size from the top-left corner gives the middle: a 60 by 40 widget at (100, 50)
    // opens the dialog at (130, 70).
    point.x += size.width / 2;
    point.y += size.height / 2;
    OpenFineEditDialog(*m_FineEditDialog, m_Widget, point);
}

} // namespace Orvex::DataModel::GUIWidgets
