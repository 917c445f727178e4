#pragma once

#include "Platform/HostSDK/Interface/SDKTypes.h"
#include "Platform/HostWindows/HostPort.h"
#include "Platform/HostWindows/HostWindow.h"

namespace Platform::HostSDK {

/// The host's window that shows one instance's view: a titled document
/// window of the host's window list, its content the size of the view's
/// rectangle, and the drawing port the host hands the instance. The port's
/// bounds are those of the window's content.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the host instance owns it; it owns its host window and port.
class CHostPluginWindow
{
public:
    /// Where the window's content starts on the screen (bottom-left origin).
    static constexpr float ContentLeft = 40.0f;
    static constexpr float ContentBottom = 40.0f;

    /// A window titled `title` (null: empty) with the content size of
    /// `viewRect`, hidden until `Show`.
    CHostPluginWindow(const char* title, const SDKRect& viewRect);
    /// Draws the windows the view placed on the window, then shows it at the
    /// front: the window never shows without the view's picture.
    void Show();

    HostWindows::CHostWindow& GetHostWindow() { return m_Window; }
    HostWindows::CHostPort& GetPort() { return m_Port; }
    /// Gives the content the size of `viewRect`, keeping the window's top-left
    /// corner, and the port the new bounds.
    void Resize(const SDKRect& viewRect);

private:
    HostWindows::CHostWindow m_Window;
    HostWindows::CHostPort m_Port;
};

} // namespace Platform::HostSDK
