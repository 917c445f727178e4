/*
 * Copies the widget's enabled flag into an observable value whenever the widget's state value
 * reports a change.
 */
#include "Orvex/SkinWidgets/InactiveWidgetState.h"

#include "Orvex/GUI/Core/LightWidget.h"

namespace Orvex::DataModel::GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::CLightWidget& widget)
    : Core::TValue<InactiveWidget::EStateValue>(InactiveWidget::Active), m_Widget(widget)
{
    m_Widget.GetState().GetValueChangedEventProvider().AddListener(m_Listener);
    // The base starts as Active whatever the widget's condition, so a widget disabled from the
    // beginning is corrected here.
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_Widget.GetState().GetValueChangedEventProvider().RemoveListener(&m_Listener);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_Widget.IsEnabled() ? InactiveWidget::Active : InactiveWidget::Inactive);
}

} // namespace Orvex::DataModel::GUIWidgets
