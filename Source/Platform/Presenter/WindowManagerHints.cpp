/*
 * Writes the properties and sends the client messages by which a window of the presenter deals
 * with the window manager. The constructor turns the property and protocol names into atoms once,
 * and the other methods use them without changing them. A window manager reads these properties
 * when a window is about to be mapped, so Introduce, SetKind and SetPlacement belong before the
 * first map. Incoming client messages take the other path: IsTakeFocus and AnswerPing both rest on
 * IsProtocol. Nothing here flushes the display, so what is written leaves with the caller's next
 * flush.
 */
#include "Platform/Presenter/WindowManagerHints.h"

#include "Platform/Presenter/X11Functions.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace Platform::Presenter {

namespace {

// "_NET_ACTIVE_WINDOW" source indication of a request from an application.
constexpr long ApplicationSource = 1;

// Takes the length from the string and not from a terminator, so text with zero bytes inside, as
// WM_CLASS needs, arrives whole.
void ChangeText(Display* display, Window window, Atom property, const std::string& text)
{
    XChangeProperty(display, window, property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

// Xlib reads data of format 32 as an array of long, even where long has 64 bits. The value must
// therefore stay a long: with the address of an int, Xlib would read past it.
void ChangeCardinal(Display* display, Window window, Atom property, long value)
{
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

} // namespace

// XInternAtom with False creates a name the server does not know yet, and each call waits for the
// server's reply, which is why the atoms are kept. The entries of m_KindTypes stand in the order
// of SScreenWindow::EKind, since SetKind uses the kind as an index: Utility is 2 and finds the
// third entry. A new kind needs its atom at the same place and a larger array.
CWindowManagerHints::CWindowManagerHints(Display* display)
    : m_Display(display), m_Protocols(XInternAtom(display, "WM_PROTOCOLS", False)),
      m_DeleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      m_TakeFocus(XInternAtom(display, "WM_TAKE_FOCUS", False)), m_Ping(XInternAtom(display, "_NET_WM_PING", False)),
      m_Pid(XInternAtom(display, "_NET_WM_PID", False)),
      m_WindowType(XInternAtom(display, "_NET_WM_WINDOW_TYPE", False)),
      m_KindTypes{XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False),
                  XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False),
                  XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False),
                  XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False),
                  XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False)},
      m_UserTime(XInternAtom(display, "_NET_WM_USER_TIME", False)),
      m_ActiveWindow(XInternAtom(display, "_NET_ACTIVE_WINDOW", False))
{
}

void CWindowManagerHints::Introduce(Window window) const
{
    // The program's class is its name, capitalised as the convention has it.
    const std::string name = program_invocation_short_name;
    std::string windowClass = name;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char beyond ASCII can have.
    if (!windowClass.empty())
        windowClass[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(windowClass[0])));
    // WM_CLASS is two strings in one property, each ended by a zero byte: a program named "editor"
    // writes "editor", 0, "Editor", 0.
    ChangeText(m_Display, window, XA_WM_CLASS, name + '\0' + windowClass + '\0');
    // The process number counts only together with the machine it runs on.
    char machine[256] = {};
    // One byte less than the array is offered, so the last byte stays zero and ends the text even
    // when a long name is cut. If the call fails, the property is left out.
    if (gethostname(machine, sizeof machine - 1) == 0)
        ChangeText(m_Display, window, XA_WM_CLIENT_MACHINE, machine);
    ChangeCardinal(m_Display, window, m_Pid, static_cast<long>(getpid()));
    XWMHints hints{};
    // The flags say which fields of the structure count. Input set to True together with
    // WM_TAKE_FOCUS in the protocols is ICCCM's "locally active" model: the window manager may set
    // the focus itself and also sends the message.
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(m_Display, window, &hints);
    // Each protocol listed is a promise to handle its message. The event loop has to compare with
    // GetDeleteWindow, ask IsTakeFocus and call AnswerPing; a window that leaves pings unanswered
    // can be taken for hung.
    Atom protocols[] = {m_DeleteWindow, m_TakeFocus, m_Ping};
    XSetWMProtocols(m_Display, window, protocols, 3);
}

void CWindowManagerHints::SetKind(Window window, SScreenWindow::EKind kind) const
{
    // An Atom is an unsigned long, the element size Xlib expects for format 32. The kind is not
    // checked, so it must be one of the enumerators.
    XChangeProperty(m_Display, window, m_WindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&m_KindTypes[kind]), 1);
}

void CWindowManagerHints::SetPlacement(Window window, const SScreenWindow& shown) const
{
    XSizeHints hints{};
    // Equal minimum and maximum sizes fix the window: at 300 by 200 the person cannot drag it to
    // another size. Call this again when the layer changes the size, or the old limits still hold.
    // Without PPosition the x and y filled in below carry no weight.
    hints.flags = PSize | PMinSize | PMaxSize | PWinGravity;
    if (shown.positioned)
        hints.flags |= PPosition;
    hints.x = shown.x;
    hints.y = shown.y;
    hints.width = shown.width;
    hints.height = shown.height;
    hints.min_width = shown.width;
    hints.max_width = shown.width;
    hints.min_height = shown.height;
    hints.max_height = shown.height;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_Display, window, &hints);
}

void CWindowManagerHints::SetUserTime(Window window, Time time) const
{
    // By the EWMH convention a time of 0 on a window about to be mapped asks that it not get the
    // focus.
    ChangeCardinal(m_Display, window, m_UserTime, static_cast<long>(time));
}

void CWindowManagerHints::AskToActivate(Window window, Time time, Window active) const
{
    // The event starts zeroed, so the unused data words go out as 0. The window field names the
    // window to activate, while the event itself is sent to the root, where the window manager
    // listens with the substructure masks.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = m_ActiveWindow;
    request.xclient.format = 32;
    request.xclient.data.l[0] = ApplicationSource;
    request.xclient.data.l[1] = static_cast<long>(time);
    request.xclient.data.l[2] = static_cast<long>(active);
    XSendEvent(m_Display, DefaultRootWindow(m_Display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

bool CWindowManagerHints::IsTakeFocus(const XClientMessageEvent& event) const
{
    // Only the first data word is looked at. By ICCCM the second one holds the timestamp, which
    // the caller needs when it sets the input focus.
    return IsProtocol(event, m_TakeFocus);
}

bool CWindowManagerHints::AnswerPing(const XClientMessageEvent& event) const
{
    if (!IsProtocol(event, m_Ping))
        return false;
    // The whole event is copied because the window manager matches the answer by the data it sent,
    // the timestamp and the pinged window among them. Only the window field changes, to the root.
    XEvent answer{};
    answer.xclient = event;
    answer.xclient.window = DefaultRootWindow(m_Display);
    XSendEvent(m_Display, answer.xclient.window, False, SubstructureRedirectMask | SubstructureNotifyMask, &answer);
    return true;
}

bool CWindowManagerHints::IsProtocol(const XClientMessageEvent& event, Atom protocol) const
{
    // The format is tested before the data is read, as the long view of the data is meaningful
    // only for format 32. The first data word then names the protocol.
    return event.message_type == m_Protocols && event.format == 32 && static_cast<Atom>(event.data.l[0]) == protocol;
}

} // namespace Platform::Presenter
