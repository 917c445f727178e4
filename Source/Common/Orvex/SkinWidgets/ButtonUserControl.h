#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The input of parameter buttons: a press captures the parameter and shows
/// the button pushed, the release moves the parameter to the next display
/// step (the last step goes back to the first while looping, else stays) and
/// releases it. A mouse release steps only over the button; leaving the
/// button while held releases without a step, coming back captures again.
/// Option-click and the right button reset to the default as one edit, the
/// "d" key without capture. Return, the arrows and the page keys step
/// forward, at key up. Shift at the release steps by a fine-ratio-th.
///
/// "Pushed" means the state shows pushed, which needs the widget enabled: a
/// release on a disabled button leaves the pushed flag and the capture.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: widget, control, state and the next targets are borrowed (the
/// widget holds them).
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    /// Looping.
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::CLightWidget& widget,
                       Controls::IParamControl& control, CPushableWidgetState& state);
    ~CButtonUserControl() override;

    void SetLoop(bool loop) { m_Loop = loop; }
    bool IsLoop() const { return m_Loop; }

    /// Press (capture) or release (with `apply`, the step first; then the
    /// release); nothing when the state already shows `pushed`.
    void SetPushed(bool pushed, bool apply);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    /// "d" (lower case), Return, the arrows and the page keys.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    void StepForward();

    GUI::CLightWidget& m_Widget;
    bool m_RememberedPushed = false;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_State;
    bool m_Loop = true;
};

} // namespace Orvex::DataModel::GUIWidgets
