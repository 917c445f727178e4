#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Update.h"
#include "Orvex/Core/Value.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::GUIWidgets {

namespace PushableWidget {
/// The look of a control or button; drawers use it as their image index, so
/// the numbers are fixed.
enum EStateValue : int
{
    Disabled = 0,
    Normal = 1,
    Focused = 2,
    MouseOver = 3,
    Pushed = 4,
};
} // namespace PushableWidget

/// The look of a widget that can be pushed: the light widget's own state
/// (disabled, mouse over, focused, normal) with "pushed" above all but
/// "disabled". Follows every state change of the widget; the pushed flag is set
/// by the widget's input handlers (and the skin's "pushed" property).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget is borrowed and outlives the state (the widget holds
/// it as a member).
class CPushableWidgetState : public Core::IUpdate, public virtual Core::TValue<PushableWidget::EStateValue>
{
public:
    /// Not pushed; the value is computed at once.
    explicit CPushableWidgetState(GUI::CLightWidget& widget);
    CPushableWidgetState(const CPushableWidgetState&) = delete;
    CPushableWidgetState& operator=(const CPushableWidgetState&) = delete;
    ~CPushableWidgetState() override;

    /// Recomputes the value: disabled, else pushed, else mouse over, else
    /// focused, else normal; notifies only on a change.
    void Update() override;

    void SetPushed(bool pushed);
    bool IsPushed() const { return m_Pushed; }

private:
    Core::TCommand<CPushableWidgetState> m_Listener{this, &CPushableWidgetState::Update};
    GUI::CLightWidget& m_Widget;
    bool m_Pushed = false;
};

} // namespace Orvex::DataModel::GUIWidgets
