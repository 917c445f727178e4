#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The input of momentary toggle switches: while the switch is held (left
/// button over it, or Return, an arrow or a page key) the parameter is
/// captured at its end position (1) and the switch shown pushed; letting go,
/// or leaving the switch, puts it back at its start position (0) and releases
/// it; coming back while still held switches on again. Modifiers, the right
/// button and other keys play no part.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: widget, control, state and the next targets are borrowed (the
/// widget holds them).
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    /// Off.
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::CLightWidget& widget, Controls::IParamControl& control,
                             CPushableWidgetState& state);
    ~CToggleSwitchUserControl() override;

    /// On: capture, then position 1; off: position 0, then release. Nothing
    /// when already so.
    void SetOn(bool on);
    bool IsOn() const { return m_On; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    /// Return, the arrows and the page keys.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    GUI::CLightWidget& m_Widget;
    bool m_On = false;
    bool m_RememberedOn = false;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_State;
};

} // namespace Orvex::DataModel::GUIWidgets
