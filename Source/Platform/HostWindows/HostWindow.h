#pragma once

#include "Platform/Objects/Geometry.h"

#include <string>

namespace Platform::Windows {
class CWindow;
}

namespace Platform::HostWindows {

/// The kinds of host window that the window list tells apart.
enum EHostWindowClass : int
{
    FloatingWindowClass = 5,
    DocumentWindowClass = 6,
};

/// One window of the host application as the host's own window services see
/// it (a "WindowRef"): a desktop window (Windows/Window.h) that the host made,
/// listed with its class in the host's window list, front-most first. A new
/// window enters the list at the front; the list holds no other windows.
///
/// The desktop window is the host's: its title, frame and visibility are
/// read from it, and a plug-in that wants to place windows of its own on it
/// wraps it (`WrapHostWindow`), holding a reference of its own.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the creator owns the host window; it holds one reference to its
/// desktop window, which it closes when destroyed.
class CHostWindow
{
public:
    /// A new window of `windowClass` with a titled, closable frame whose
    /// content rectangle (screen coordinates, bottom-left origin) is
    /// `contentRect`, titled `title` (null: empty), at the front of the list;
    /// shown unless `shown` is false (Select shows it).
    CHostWindow(const Objects::SRect& contentRect, EHostWindowClass windowClass, const char* title,
                bool shown = true);
    /// Leaves the list and closes the desktop window.
    ~CHostWindow();
    CHostWindow(const CHostWindow&) = delete;
    CHostWindow& operator=(const CHostWindow&) = delete;

    Windows::CWindow& GetWindow() const { return *m_Window; }
    EHostWindowClass GetWindowClass() const { return m_Class; }
    /// Whether `ActivateWindow` made this the active window last.
    bool IsActive() const;
    /// Moves the window to the front of the list and shows it.
    void Select();

private:
    Windows::CWindow* m_Window;
    EHostWindowClass m_Class;
};

/// The front-most shown window that is not floating; null when none.
CHostWindow* GetFrontNonFloatingWindow();
/// Whether `window` is a window of the list (not yet destroyed).
bool IsValidWindow(const CHostWindow* window);
/// Copies the title of a valid window into `title`; false (title untouched)
/// for any other.
bool CopyWindowTitle(const CHostWindow* window, std::string& title);
/// The next window of `windowClass` behind `window` in the list (shown ones
/// only with `visibleOnly`); null when none or when `window` is not valid.
CHostWindow* GetNextWindowOfClass(const CHostWindow* window, EHostWindowClass windowClass, bool visibleOnly);
/// Makes a valid window the active one (`activate`) and the key window, or
/// takes the activation from it; nothing for any other.
void ActivateWindow(CHostWindow* window, bool activate);
/// The active window; null when none.
CHostWindow* GetActiveWindow();
/// The desktop window of a valid host window, with one reference for the
/// caller ("initWithWindowRef:"): windows placed on it follow the host
/// window. Null for any other.
Windows::CWindow* WrapHostWindow(CHostWindow* window);

} // namespace Platform::HostWindows
