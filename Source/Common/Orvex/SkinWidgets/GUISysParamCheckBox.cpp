#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(ParamObject& param) : m_Control(param)
{
    m_Control.GetPositionChangedEventProvider().AddListener(m_PositionListener);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    m_Control.GetPositionChangedEventProvider().RemoveListener(&m_PositionListener);
}

void CGUISysParamCheckBox::InvalidateAll()
{
    const bool checked = m_Control.GetPosition() > 0.5f;
    if (IsChecked() != checked)
        SetChecked(checked);
    CCheckBoxBase::InvalidateAll();
}

void CGUISysParamCheckBox::OnClick()
{
    m_Control.Capture();
    m_Control.SetPosition(m_Control.GetPosition());
    m_Control.SetPosition(IsChecked() ? 1.0f : 0.0f);
    m_Control.Release();
    // A refused change (a disabled control) leaves the position as it was and
    // would leave the box showing the user's click instead of the value.
    InvalidateAll();
}

} // namespace Orvex::DataModel::GUIWidgets
