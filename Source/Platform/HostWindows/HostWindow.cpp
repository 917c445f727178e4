/*
 * Keeps the host's windows in one process-wide list, front-most first, beside a pointer to the
 * active one. Constructing a window puts it at the front, Select moves it there again, and
 * destruction takes it out. The free functions answer from that list, and activation is recorded
 * apart from the order, so activating a window does not move it forward.
 */
#include "Platform/HostWindows/HostWindow.h"

#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <vector>

namespace Platform::HostWindows {

namespace {

struct SWindowList
{
    std::vector<CHostWindow*> windows; // front-most first
    CHostWindow* active = nullptr;
};

SWindowList& GetList()
{
    // Built on first use, so a window constructed during static initialisation already finds the
    // list.
    static SWindowList list;
    return list;
}

std::vector<CHostWindow*>::iterator Find(const CHostWindow* window)
{
    std::vector<CHostWindow*>& windows = GetList().windows;
    // Compares addresses only, so `window` is not dereferenced and may be null or already
    // destroyed.
    return std::find(windows.begin(), windows.end(), window);
}

} // namespace

CHostWindow::CHostWindow(const Objects::SRect& contentRect, EHostWindowClass windowClass, const char* title,
                         bool shown)
    : m_Window(Windows::CWindow::Create(contentRect, Windows::TitledWindowMask | Windows::ClosableWindowMask)),
      m_Class(windowClass)
{
    // The destructor closes the window and then releases it, so closing must not give up that same
    // reference.
    m_Window->SetReleasedWhenClosed(false);
    Objects::CString* text = Objects::CString::Create(title != nullptr ? title : "");
    m_Window->SetTitle(text);
    Objects::Release(text);
    if (shown)
        m_Window->OrderFront();
    std::vector<CHostWindow*>& windows = GetList().windows;
    windows.insert(windows.begin(), this);
}

CHostWindow::~CHostWindow()
{
    SWindowList& list = GetList();
    const auto found = Find(this);
    if (found != list.windows.end())
        list.windows.erase(found);
    // Otherwise GetActiveWindow would go on returning the destroyed window.
    if (list.active == this)
        list.active = nullptr;
    m_Window->Close();
    Objects::Release(m_Window);
}

bool CHostWindow::IsActive() const
{
    return GetList().active == this;
}

void CHostWindow::Select()
{
    std::vector<CHostWindow*>& windows = GetList().windows;
    const auto found = Find(this);
    // Only the windows ahead of the found one shift: A, B, C, D with C selected becomes C, A, B,
    // D.
    if (found != windows.end())
        std::rotate(windows.begin(), found, found + 1);
    m_Window->OrderFront();
}

CHostWindow* GetFrontNonFloatingWindow()
{
    for (CHostWindow* window : GetList().windows)
        if (window->GetWindowClass() != FloatingWindowClass && window->GetWindow().IsVisible())
            return window;
    return nullptr;
}

bool IsValidWindow(const CHostWindow* window)
{
    return window != nullptr && Find(window) != GetList().windows.end();
}

bool CopyWindowTitle(const CHostWindow* window, std::string& title)
{
    if (!IsValidWindow(window))
        return false;
    title = window->GetWindow().GetTitle()->GetUTF8String();
    return true;
}

CHostWindow* GetNextWindowOfClass(const CHostWindow* window, EHostWindowClass windowClass, bool visibleOnly)
{
    std::vector<CHostWindow*>& windows = GetList().windows;
    auto next = Find(window);
    if (next == windows.end())
        return nullptr;
    // Starts one past `window`, so the window itself is not returned even when its class matches.
    for (++next; next != windows.end(); ++next)
        if ((*next)->GetWindowClass() == windowClass && (!visibleOnly || (*next)->GetWindow().IsVisible()))
            return *next;
    return nullptr;
}

void ActivateWindow(CHostWindow* window, bool activate)
{
    if (!IsValidWindow(window))
        return;
    SWindowList& list = GetList();
    if (!activate)
    {
        // Deactivating a window that is not the active one leaves the current activation alone.
        if (list.active == window)
            list.active = nullptr;
        return;
    }
    list.active = window;
    window->GetWindow().MakeKeyWindow();
}

CHostWindow* GetActiveWindow()
{
    return GetList().active;
}

Windows::CWindow* WrapHostWindow(CHostWindow* window)
{
    if (!IsValidWindow(window))
        return nullptr;
    // This reference is the caller's to release; it keeps the desktop window object alive even
    // after the host window is destroyed.
    Objects::Retain(&window->GetWindow());
    return &window->GetWindow();
}

} // namespace Platform::HostWindows
