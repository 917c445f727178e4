/*
 * Makes a borderless native window above the host's and passes the keys typed in it back to the
 * host. OnNativeEvent separates key-downs from other events; ForwardKeyEvent looks for a window
 * with a different title, activates it and posts the event again. The title set at creation and
 * the stored time stamp keep a key from circling back.
 */
#include "OrvexExt/RTASPlugin/MyRTASWindow.h"

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/NativeEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Events/Event.h"
#include "Platform/HostWindows/HostWindow.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include <string>

namespace OrvexExt::RTASPlugin {

using Orvex::GUI::OSXGUIUtils::AsNSEvent;
using Orvex::GUI::OSXGUIUtils::AsNSWindow;
namespace HostWindows = Platform::HostWindows;

bool CMyRTASWindow::CreateChildWindow(Platform::Objects::id parentWindow)
{
    // ForwardKeyEvent reads this title back to skip windows of the same kind.
    SetTitle(WindowTitle);
    if (!CreateNativeWindow(parentWindow, Platform::Windows::CWindow::GetClass(), WindowClassName, BorderlessStyle))
        return false;
    Platform::Windows::CWindow* window = AsNSWindow(GetNativeWindowObject());
    window->SetExcludedFromWindowsMenu(true);
    window->SetHasShadow(false);
    const Platform::Windows::CWindow* parent = AsNSWindow(parentWindow);
    window->OrderWindow(Platform::Windows::WindowAbove, parent != nullptr ? parent->GetWindowNumber() : 0);
    return true;
}

void CMyRTASWindow::OnNativeEvent(const Orvex::GUI::IEvent& event)
{
    const Orvex::GUI::INativeEvent* native = event.GetNativeEvent();
    Platform::Events::CEvent* input = native != nullptr ? AsNSEvent(native->GetNSEvent()) : nullptr;
    if (input == nullptr || input->GetType() != Platform::Events::KeyDown)
    {
        CWindow::OnNativeEvent(event);
        return;
    }
    ForwardKeyEvent(*input);
}

void CMyRTASWindow::ForwardKeyEvent(Platform::Events::CEvent& event)
{
    if (m_HasLastKey && event.GetTimestamp() == m_LastKeyTime)
        return;
    // Recorded before the search, so a key that finds no receiver also counts as handled.
    m_LastKeyTime = event.GetTimestamp();
    m_HasLastKey = true;

    const std::string ownTitle = GetTitle();
    HostWindows::CHostWindow* window = HostWindows::GetFrontNonFloatingWindow();
    while (HostWindows::IsValidWindow(window))
    {
        std::string title;
        // A window whose title cannot be read is passed over like one with the own title.
        if (HostWindows::CopyWindowTitle(window, title) && title != ownTitle)
            break;
        window = HostWindows::GetNextWindowOfClass(window, HostWindows::DocumentWindowClass, true);
    }
    // The loop also ends when the windows run out; the key is then dropped.
    if (!HostWindows::IsValidWindow(window))
        return;
    // Activation comes first, so that the host window is asked to the front before the event is
    // queued for it.
    HostWindows::ActivateWindow(window, true);
    Platform::Windows::CApplication::PostEvent(&event, true);
}

} // namespace OrvexExt::RTASPlugin
