#pragma once

#include "Orvex/Core/ConnectablePointer.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The input of action buttons: a left press or the Return key pushes the
/// button, the release runs the action once (a mouse release only over the
/// button). Leaving the button while it is held unpushes it without running
/// anything; coming back pushes it again. The second click of a double click
/// runs the action once more, at its release.
///
/// "Pushed" means the state shows pushed, which needs the widget enabled: a
/// release on a disabled button runs nothing and keeps the pushed flag.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: widget, action pointer and state are borrowed (the widget holds
/// them); the next targets too.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::CLightWidget& widget, Core::TConnectablePointer<Objects::IConstAction>& action,
                             CPushableWidgetState& state);
    ~CActionButtonUserControl() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    /// Return only.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    bool IsStatePushed() const { return m_State.GetValue() == PushableWidget::Pushed; }
    void Push();
    void Unpush();

    GUI::CLightWidget& m_Widget;
    bool m_RememberedPushed = false;
    Core::TConnectablePointer<Objects::IConstAction>& m_Action;
    CPushableWidgetState& m_State;
};

} // namespace Orvex::DataModel::GUIWidgets
