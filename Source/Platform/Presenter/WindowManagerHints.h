#pragma once

#include "Platform/Presenter/ScreenWindow.h"

#include <X11/Xlib.h>

namespace Platform::Presenter {

/// Tells the window manager what a window of the presenter is and how it
/// wants to be handled, after the desktop's conventions (ICCCM, EWMH): whose
/// program it is, that it takes the keyboard (and answers "WM_TAKE_FOCUS"),
/// that it answers "_NET_WM_PING" while it reads its input, its kind, how it
/// is placed and sized, and when a person last used it. Writes properties and
/// sends requests and answers; reads nothing back.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: borrows the display, which must outlive it.
class CWindowManagerHints
{
public:
    explicit CWindowManagerHints(Display* display);

    /// Names the program ("WM_CLASS", "_NET_WM_PID", "WM_CLIENT_MACHINE"),
    /// the input model ("WM_HINTS" input, "WM_PROTOCOLS" with
    /// "WM_DELETE_WINDOW", "WM_TAKE_FOCUS" and "_NET_WM_PING") on a window
    /// of its own that was never mapped.
    void Introduce(Window window) const;
    /// "_NET_WM_WINDOW_TYPE".
    void SetKind(Window window, SScreenWindow::EKind kind) const;
    /// The size as the only one (the layer sizes its windows itself) and,
    /// for a window the program placed, its place. The place is that of the
    /// content, not of the frame the window manager puts around it (static
    /// gravity), so that a request to move or size the window keeps the
    /// content where the layer has it.
    void SetPlacement(Window window, const SScreenWindow& shown) const;
    /// "_NET_WM_USER_TIME": the X time of the last key or button of a person
    /// in the window; a window the window manager sees for the first time
    /// gets the keyboard when it is newer than the focused window's.
    void SetUserTime(Window window, Time time) const;
    /// Asks the window manager to make `window` the active window, on behalf
    /// of the person's input at `time`, from the program whose window
    /// `active` is active now ("_NET_ACTIVE_WINDOW", source 1: an
    /// application).
    void AskToActivate(Window window, Time time, Window active) const;

    Atom GetDeleteWindow() const { return m_DeleteWindow; }
    /// Whether `event` is the window manager's "WM_TAKE_FOCUS".
    bool IsTakeFocus(const XClientMessageEvent& event) const;
    /// When `event` is the window manager's "_NET_WM_PING", answers it (the
    /// message goes back to the root window, which it names) and says true;
    /// else false. The answer is sent when the display is next flushed.
    bool AnswerPing(const XClientMessageEvent& event) const;

private:
    bool IsProtocol(const XClientMessageEvent& event, Atom protocol) const;

    Display* m_Display;
    Atom m_Protocols;
    Atom m_DeleteWindow;
    Atom m_TakeFocus;
    Atom m_Ping;
    Atom m_Pid;
    Atom m_WindowType;
    Atom m_KindTypes[5];
    Atom m_UserTime;
    Atom m_ActiveWindow;
};

} // namespace Platform::Presenter
