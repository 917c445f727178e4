/*
 * Folds a widget's enabled, pushed, mouse-over and focus flags into one value, recomputed when the
 * widget's state signals a change or the pushed flag flips.
 */
#include "Orvex/SkinWidgets/PushableWidgetState.h"

#include "Orvex/GUI/Core/LightWidget.h"

namespace Orvex::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::CLightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue>(PushableWidget::Normal), m_Widget(widget)
{
    m_Widget.GetState().GetValueChangedEventProvider().AddListener(m_Listener);
    // The listener hears only later changes; without this call a widget already disabled would
    // read as Normal until its next change.
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_Widget.GetState().GetValueChangedEventProvider().RemoveListener(&m_Listener);
}

void CPushableWidgetState::Update()
{
    // The order of the tests is the priority. A disabled widget keeps `m_Pushed`, so one disabled
    // while pushed shows Pushed again once enabled.
    if (!m_Widget.IsEnabled())
        SetValue(PushableWidget::Disabled);
    else if (m_Pushed)
        SetValue(PushableWidget::Pushed);
    else if (m_Widget.IsMouseOver())
        SetValue(PushableWidget::MouseOver);
    else if (m_Widget.HasFocus())
        SetValue(PushableWidget::Focused);
    else
        SetValue(PushableWidget::Normal);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_Pushed)
        return;
    m_Pushed = pushed;
    Update();
}

} // namespace Orvex::DataModel::GUIWidgets
