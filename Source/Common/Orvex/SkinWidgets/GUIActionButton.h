#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/ConnectablePointer.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ActionButtonUserControl.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// What the image and the invisible action buttons share: a button that runs
/// an action when clicked (`CActionButtonUserControl`), enabled exactly while
/// its action is, drawn by a `TGraphics` built over nothing or over the
/// pushable state.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the action is borrowed; it outlives the button or is replaced
/// through `GetActionConnection().Connect` first.
template <class TGraphics>
class TGUIActionButton : public GUI::CLightWidget
{
public:
    /// Enabled as the action is; accepts the focus.
    explicit TGUIActionButton(Objects::IConstAction& action) : m_Action(action)
    {
        ConnectGraphics();
        m_Action->GetEnableChangedEventProvider().AddListener(m_EnableListener);
        SetEnabled(m_Action->IsEnabled());
        SetAcceptsFocus(true);
        m_Action.GetAfterChangeEventProvider().AddListener(m_ConnectedListener);
        m_Action.GetBeforeChangeEventProvider().AddListener(m_DisconnectingListener);
    }
    ~TGUIActionButton() override
    {
        DisconnectGraphics();
        m_Action.GetAfterChangeEventProvider().RemoveListener(&m_ConnectedListener);
        m_Action.GetBeforeChangeEventProvider().RemoveListener(&m_DisconnectingListener);
        m_Action->GetEnableChangedEventProvider().RemoveListener(&m_EnableListener);
    }

    using CLightWidget::GetGraphics;
    TGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_UserControl; }

    /// The skin's connection to the action it names.
    Core::TConnectablePointer<Objects::IConstAction>& GetActionConnection() { return m_Action; }
    CPushableWidgetState& GetPushableState() { return m_State; }

private:
    void OnActionConnected()
    {
        m_Action->GetEnableChangedEventProvider().AddListener(m_EnableListener);
        SetEnabled(m_Action->IsEnabled());
    }
    void OnActionDisconnecting() { m_Action->GetEnableChangedEventProvider().RemoveListener(&m_EnableListener); }
    void OnActionEnableChanged() { SetEnabled(m_Action->IsEnabled()); }

    template <class T = TGraphics>
    static auto MakeGraphics(CPushableWidgetState& state, int) -> decltype(T(state))
    {
        return T(state);
    }
    template <class T = TGraphics>
    static T MakeGraphics(CPushableWidgetState&, long)
    {
        return T();
    }

    Core::TConnectablePointer<Objects::IConstAction> m_Action;
    CPushableWidgetState m_State{*this};
    TGraphics m_Graphics = MakeGraphics(m_State, 0);
    CActionButtonUserControl m_UserControl{&CLightWidget::GetDefaultMouseTarget(),
                                           &CLightWidget::GetDefaultKeyboardTarget(), *this, m_Action, m_State};
    Core::TCommand<TGUIActionButton> m_ConnectedListener{this, &TGUIActionButton::OnActionConnected};
    Core::TCommand<TGUIActionButton> m_DisconnectingListener{this, &TGUIActionButton::OnActionDisconnecting};
    Core::TCommand<TGUIActionButton> m_EnableListener{this, &TGUIActionButton::OnActionEnableChanged};
};

} // namespace Orvex::DataModel::GUIWidgets
