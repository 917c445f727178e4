#include "Platform/Tooltips/ToolTipWindow.h"

#include "Platform/Views/View.h"

namespace Platform::Tooltips {

CToolTipWindow& CToolTipWindow::Get()
{
    // Never freed: a view may outlive static destruction's order.
    static CToolTipWindow* window = new CToolTipWindow();
    return *window;
}

void CToolTipWindow::Show(Views::CView* view, int tag, const char* text, Objects::SPoint screenLocation)
{
    Objects::Retain(view);
    Hide();
    if (view == nullptr)
        return;
    m_View = view;
    m_Tag = tag;
    m_Text = text != nullptr ? text : "";
    m_Location = screenLocation;
    ++m_ShowCount;
}

void CToolTipWindow::Hide()
{
    Views::CView* view = m_View;
    m_View = nullptr;
    m_Tag = 0;
    m_Text.clear();
    Objects::Release(view);
}

void CToolTipWindow::HideTag(int tag)
{
    if (m_View != nullptr && tag == m_Tag)
        Hide();
}

} // namespace Platform::Tooltips
