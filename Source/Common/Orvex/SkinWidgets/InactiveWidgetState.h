#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Update.h"
#include "Orvex/Core/Value.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::GUIWidgets {

namespace InactiveWidget {
/// The look of a display widget: its image index, so the numbers are fixed.
enum EStateValue : int
{
    Inactive = 0,
    Active = 1,
};
} // namespace InactiveWidget

/// Whether a display widget is enabled, as an observable value (1 enabled,
/// 0 disabled); follows every state change of the widget.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget is borrowed and outlives the state (the widget holds
/// it as a member).
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public virtual Core::IUpdate
{
public:
    /// The value is computed at once.
    explicit CInactiveWidgetState(GUI::CLightWidget& widget);
    CInactiveWidgetState(const CInactiveWidgetState&) = delete;
    CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;
    ~CInactiveWidgetState() override;

    void Update() override;

private:
    Core::TCommand<CInactiveWidgetState> m_Listener{this, &CInactiveWidgetState::Update};
    GUI::CLightWidget& m_Widget;
};

} // namespace Orvex::DataModel::GUIWidgets
