#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/MouseTarget.h"

namespace Orvex::DataModel::GUIWidgets {

/// The reset gestures in front of a parameter menu button's own input: a
/// right click resets the parameter to its default as one captured edit
/// (after the button has seen the click), the "d" or "D" key resets it
/// without capture (and still reaches the button). Everything else passes on
/// unchanged.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the control and the next targets are borrowed (the widget holds
/// them).
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                  Controls::IParamControl& control);
    ~CSkinParamDropDownUserControl() override;

    void OnRightClick(const GUI::IMouseEvent& event) override;
    /// "d" and "D", whatever the key code; else the next target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;

private:
    Controls::IParamControl& m_Control;
};

} // namespace Orvex::DataModel::GUIWidgets
