#include "Platform/Tooltips/ToolTipWindow.h"

#include "Platform/Presenter/Presenter.h"
#include "Platform/Tooltips/ToolTipView.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <algorithm>

namespace Platform::Tooltips {

CToolTipWindow& CToolTipWindow::Get()
{
    // Never freed: a view may outlive static destruction's order.
    static CToolTipWindow* window = new CToolTipWindow();
    return *window;
}

CToolTipWindow::CToolTipWindow()
{
    Windows::CInputSource::SetPressObserver(&NotePress);
}

void CToolTipWindow::NotePress()
{
    CToolTipWindow& window = Get();
    ++window.m_PressCount;
    window.Hide();
}

void CToolTipWindow::Show(Views::CView* view, int tag, const char* text, Objects::SPoint screenLocation)
{
    if (view == nullptr)
    {
        Hide();
        return;
    }
    // A tip that replaces another keeps the window on the display mapped.
    Objects::Retain(view);
    Objects::Release(m_View);
    m_View = view;
    m_Tag = tag;
    m_Text = text != nullptr ? text : "";
    m_Location = screenLocation;
    ++m_ShowCount;
    ShowOnScreen();
}

void CToolTipWindow::ShowOnScreen()
{
    if (Presenter::CPresenter::GetShared() == nullptr)
        return;
    if (m_ScreenWindow == nullptr)
    {
        m_ScreenWindow =
            Windows::CWindow::Create(Objects::SRect{{0.0f, 0.0f}, {1.0f, 1.0f}}, Windows::BorderlessWindowMask);
        m_ScreenWindow->SetLevel(Windows::ToolTipWindowLevel);
        CToolTipView* view = CToolTipView::Create();
        m_ScreenWindow->SetContentView(view);
        Objects::Release(view);
    }
    auto* view = static_cast<CToolTipView*>(m_ScreenWindow->GetContentView());
    view->SetText(m_Text);
    m_ScreenWindow->SetFrame(PlaceOnScreen(view->GetFrame().size), false);
    // Drawn before it shows, so that the display never sees an empty window.
    m_ScreenWindow->Display();
    m_ScreenWindow->OrderFront();
}

Objects::SRect CToolTipWindow::PlaceOnScreen(Objects::SSize size) const
{
    const Objects::SRect screen = Windows::CScreen::GetScreens().front()->GetFrame();
    const float right = screen.origin.x + screen.size.width;
    const float top = screen.origin.y + screen.size.height;
    Objects::SPoint origin{m_Location.x + ScreenOffset, m_Location.y - ScreenOffset - size.height};
    // Short of room below the pointer the tip goes above it, where it hides
    // neither the pointer's arrow nor what the pointer is on.
    if (origin.y < screen.origin.y)
        origin.y = m_Location.y + AboveOffset;
    origin.x = std::max(std::min(origin.x, right - size.width), screen.origin.x);
    origin.y = std::max(std::min(origin.y, top - size.height), screen.origin.y);
    return Objects::SRect{origin, size};
}

void CToolTipWindow::Hide()
{
    Views::CView* view = m_View;
    m_View = nullptr;
    m_Tag = 0;
    m_Text.clear();
    Objects::Release(view);
    if (m_ScreenWindow != nullptr)
        m_ScreenWindow->OrderOut();
}

void CToolTipWindow::HideTag(int tag)
{
    if (m_View != nullptr && tag == m_Tag)
        Hide();
}

} // namespace Platform::Tooltips
