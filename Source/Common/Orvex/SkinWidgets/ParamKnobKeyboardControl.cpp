/*
 * Turns key events into edits of one parameter and hands every event on to the next target. A key
 * down sets fine mode first, because the step size worked out after it depends on that mode, then
 * moves the position relative to where it stands. The key up gives back the capture that the step
 * took, so the two handlers have to stay paired.
 */
#include "Orvex/SkinWidgets/ParamKnobKeyboardControl.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/SkinWidgets/FineEditDialogOpening.h"
#include "Orvex/SkinWidgets/ParamEditKeys.h"
#include "Orvex/SkinWidgets/ParamKnobSteps.h"

namespace Orvex::DataModel::GUIWidgets {

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                                                     Controls::IParamControl& control)
    : CKeyboardTarget(next), m_Control(control), m_Widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    if (m_Widget.IsEnabled())
    {
        const float repeats = static_cast<float>(event.GetRepeatCount());
        // One step of a five-step display is 1 / (5 - 1) = 0.25. A continuous parameter with the
        // default range moves 1 / 60, or 1 / 600 in fine mode with a fine ratio of 10.
        const float step = GetStepMove(m_Control, 1.0f, m_PixelRange);
        const float pageStep = step * m_Control.GetLargeStepRatio();
        switch (event.GetKeyCode())
        {
        case GUI::CharacterKeyCode:
            switch (event.GetCharacter())
            {
            case '+':
                // On a reversed control a higher value lies at a lower position, so the sign
                // flips: "+" with a step of 0.25 moves by -0.25. The arrows work on the position
                // itself and keep their sign.
                Step((m_Control.IsReverse() ? -repeats : repeats) * step);
                break;
            case '-':
                Step((m_Control.IsReverse() ? repeats : -repeats) * step);
                break;
            case 'D':
            case 'd':
                m_Control.ResetToDefault();
                break;
            case 'E':
            case 'e':
                OpenDialog();
                break;
            default:
                break;
            }
            break;
        case GUI::UpArrowKeyCode:
        case GUI::RightArrowKeyCode:
            Step(repeats * step);
            break;
        case GUI::DownArrowKeyCode:
        case GUI::LeftArrowKeyCode:
            Step(-repeats * step);
            break;
        case GUI::PageUpKeyCode:
            Step(repeats * pageStep);
            break;
        case GUI::PageDownKeyCode:
            Step(-repeats * pageStep);
            break;
        default:
            break;
        }
    }
    CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    m_Control.SetFineMode(event.IsModifierKeyDown(GUI::ShiftModifierKey));
    // There is no enabled test here, so a widget disabled while the key is held still gives up its
    // capture.
    if (AcceptsKey(event) && !IsFineEditKey(event))
        m_Control.Release();
    CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // The range test relies on the arrow and page key codes being consecutive, from up arrow to
    // page down.
    if (code == GUI::ShiftKeyCode || (code >= GUI::UpArrowKeyCode && code <= GUI::PageDownKeyCode))
        return true;
    if (code == GUI::CharacterKeyCode && IsParamEditCharacter(event.GetCharacter()))
        return true;
    return CKeyboardTarget::AcceptsKey(event);
}

void CParamKnobKeyboardControl::Step(float move)
{
    m_Control.Capture();
    m_Control.SetPosition(m_Control.GetPosition() + move);
}

void CParamKnobKeyboardControl::OpenDialog()
{
    // The old dialog goes before the new one is built; assignment alone would leave both alive on
    // the same control for a moment.
    m_FineEditDialog.reset();
    m_FineEditDialog = std::make_unique<CGUISysParamFineEditDialog>(m_Control);
    OpenFineEditDialog(*m_FineEditDialog, m_Widget, m_Widget.GetScreenPosition());
}

} // namespace Orvex::DataModel::GUIWidgets
