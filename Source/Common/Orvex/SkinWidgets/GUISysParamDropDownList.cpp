#include "Orvex/SkinWidgets/GUISysParamDropDownList.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(ParamObject& param) : m_Control(param)
{
    m_Control.GetPositionChangedEventProvider().AddListener(m_PositionListener);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_Control.GetPositionChangedEventProvider().RemoveListener(&m_PositionListener);
}

void CGUISysParamDropDownList::InvalidateAll()
{
    const int count = GetItemCount();
    if (count > 0)
        SelectItem(static_cast<int>((count - 1) * static_cast<double>(m_Control.GetPosition()) + 0.5));
    CDropDownListWidgetBase::InvalidateAll();
}

void CGUISysParamDropDownList::OnItemSelected(int index)
{
    const int count = GetItemCount();
    if (count > 0)
    {
        // A one-item list has no spacing to divide by: its item is the bottom.
        const float position = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
        m_Control.SetPosition(position);
    }
    m_Control.Release();
}

void CGUISysParamDropDownList::OnSelectionEnd()
{
    m_Control.Release();
    // A refused change (a disabled control) leaves the position as it was and
    // would leave the list showing the user's choice instead of the value.
    InvalidateAll();
}

} // namespace Orvex::DataModel::GUIWidgets
