#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// What the parameter buttons and toggle switches share: a widget over a
/// writable parameter, pushed by its `TUserControl` (`CButtonUserControl` or
/// `CToggleSwitchUserControl`) and drawn by a `TGraphics` built over the
/// control and the state, over the state only, or over nothing.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the widget or is
/// replaced through `GetControl().Connect` first.
template <class TGraphics, class TUserControl>
class TGUIParamPushWidget : public GUI::CLightWidget
{
public:
    /// Accepts the focus.
    explicit TGUIParamPushWidget(Controls::ParamObject& param) : m_Control(param)
    {
        SetAcceptsFocus(true);
        ConnectGraphics();
    }
    ~TGUIParamPushWidget() override { DisconnectGraphics(); }

    using CLightWidget::GetGraphics;
    TGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_UserControl; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_UserControl; }

    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    TUserControl& GetUserControl() { return m_UserControl; }

private:
    template <class T = TGraphics>
    static auto MakeGraphics(Controls::CParamControl& control, CPushableWidgetState& state, int)
        -> decltype(T(control, state))
    {
        return T(control, state);
    }
    template <class T = TGraphics>
    static auto MakeGraphics(Controls::CParamControl&, CPushableWidgetState& state, long) -> decltype(T(state))
    {
        return T(state);
    }
    template <class T = TGraphics>
    static T MakeGraphics(Controls::CParamControl&, CPushableWidgetState&, ...)
    {
        return T();
    }

    Controls::CParamControl m_Control;
    CPushableWidgetState m_State{*this};
    TGraphics m_Graphics = MakeGraphics(m_Control, m_State, 0);
    TUserControl m_UserControl{&CLightWidget::GetDefaultMouseTarget(), &CLightWidget::GetDefaultKeyboardTarget(),
                               *this, m_Control, m_State};
};

} // namespace Orvex::DataModel::GUIWidgets
