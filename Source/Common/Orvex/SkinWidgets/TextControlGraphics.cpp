/*
 * Keeps a text drawer in step with a widget's state and with the size of this drawing. State
 * changes pick the text colour from a table, and a size change of the text drawer is copied to the
 * drawing through `SetSize`.
 */
#include "Orvex/SkinWidgets/TextControlGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<const char*>& text,
                                           Core::TIConstValue<PushableWidget::EStateValue>& stateValue)
    : m_TextDrawer(text), m_StateValue(stateValue)
{
    m_TextDrawer.GetSizeEventProvider().AddListener(m_SizeListener);
    m_StateValue.GetValueChangedEventProvider().AddListener(m_StateListener);
    // The listeners report only later changes, so the first size and colour are fetched here.
    SetSize(m_TextDrawer.GetSize());
    UpdateTextColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_TextDrawer.GetSizeEventProvider().RemoveListener(&m_SizeListener);
    m_StateValue.GetValueChangedEventProvider().RemoveListener(&m_StateListener);
}

void CTextControlGraphics::SetTextColor(int state, const Graphics::CColor& color)
{
    if (state < 0 || state >= StatesCount || m_Colors[state] == color)
        return;
    m_Colors[state] = color;
    UpdateTextColor();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    // A change here notifies `UpdateSize`, which calls `SetSize` again with the size the drawer
    // now has; that finds no change, so the nesting ends.
    m_TextDrawer.SetSize(size);
    C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::UpdateTextColor()
{
    const int state = m_StateValue.GetValue();
    if (state >= 0 && state < StatesCount)
        m_TextDrawer.SetTextColor(m_Colors[state]);
}

void CTextControlGraphics::UpdateSize()
{
    SetSize(m_TextDrawer.GetSize());
}

} // namespace Orvex::DataModel::GUIWidgets
