#include "Platform/Presenter/Presenter.h"

#include "Platform/Presenter/CursorTable.h"
#include "Platform/Presenter/EventTranslator.h"
#include "Platform/Presenter/WindowManagerHints.h"
#include "Platform/Presenter/X11Functions.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>

namespace Platform::Presenter {

struct CPresenter::SWindowRecord
{
    Window window = None;
    Window xParent = None; // the root window for a window of its own
    SScreenWindow shown;   // what the display holds, as the last Show asked or a move reported
    bool placed = false;   // shown once (an owner made early for its embedded window is not)
    bool mapped = false;   // to be shown, as the last Show or Hide asked
    bool mapAsked = false; // the display was asked to map it
    bool pictured = false; // presented since Show asked to show it
    bool exposed = false;  // the display shows it since it was mapped
    bool owed = false;     // a picture was not sent, as windows embedded in it covered it
    Cursor cursor = None;
    long frames = 0;
};

struct CPresenter::SState
{
    Display* display = nullptr;
    Window root = None;
    Visual* visual = nullptr;
    int depth = 0;
    Colormap colormap = None;
    GC gc = nullptr;
    Atom utf8String = None;
    Atom netWmName = None;
    Atom netWmState = None;
    Atom netWmStateModal = None;
    std::map<int, SWindowRecord> windows;
    // Both close before the display: reset by ~CPresenter.
    std::unique_ptr<CCursorTable> cursors;
    std::unique_ptr<CEventTranslator> translator;
    std::unique_ptr<CWindowManagerHints> hints;
    // The X time of a person's last key or button; CurrentTime before any.
    Time userTime = CurrentTime;
    // The window the layer gave the keyboard last (0 for none), whether it
    // waits until the display shows it, and the first request after the
    // layer's choice: focus events older than that are no news.
    int keyboardWindow = 0;
    bool keyboardWaits = false;
    unsigned long keyboardSerial = 0;
    ECursor cursor = ArrowCursor;
    std::deque<SScreenInput> queued; // inputs made by the layer's own calls
};

namespace {

std::atomic<bool> g_StayHeadless{false};
std::atomic<Display*> g_OwnDisplay{nullptr};
XErrorHandler g_PreviousErrorHandler = nullptr;

// Asking for the keyboard races the window manager, which may unmap a
// window (or not yet have mapped it) between the presenter's look and the
// display's answer; the display then refuses, as the desktop's conventions
// expect of it. Xlib's own answer to an error ends the process, and in a
// host that is the host. Every other error, and every error of another
// connection, goes to the handler that was there before.
int AnswerError(Display* display, XErrorEvent* error)
{
    if (display == g_OwnDisplay.load() && error->request_code == X_SetInputFocus && error->error_code == BadMatch)
        return 0;
    return g_PreviousErrorHandler != nullptr ? g_PreviousErrorHandler(display, error) : 0;
}

// Only a 24-bit true-colour visual of 32-bit pixels takes the store's words
// as they are; any other display is left alone rather than shown wrongly.
bool FindVisual(Display* display, Visual*& visual, int& depth)
{
    const int screen = DefaultScreen(display);
    XVisualInfo info;
    if (XMatchVisualInfo(display, screen, 24, TrueColor, &info) == 0)
        return false;
    if (info.red_mask != 0xFF0000ul || info.green_mask != 0x00FF00ul || info.blue_mask != 0x0000FFul)
        return false;
    visual = info.visual;
    depth = info.depth;
    return true;
}

} // namespace

CPresenter* CPresenter::GetShared()
{
    if (g_StayHeadless)
        return nullptr;
    static CPresenter* shared = []() -> CPresenter* {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || name[0] == '\0')
            return nullptr;
        Display* display = XOpenDisplay(name);
        if (display == nullptr)
            return nullptr;
        auto state = std::make_unique<SState>();
        state->display = display;
        state->root = DefaultRootWindow(display);
        if (!FindVisual(display, state->visual, state->depth))
        {
            XCloseDisplay(display);
            return nullptr;
        }
        g_OwnDisplay = display;
        g_PreviousErrorHandler = XSetErrorHandler(&AnswerError);
        state->colormap = XCreateColormap(display, state->root, state->visual, AllocNone);
        state->utf8String = XInternAtom(display, "UTF8_STRING", False);
        state->netWmName = XInternAtom(display, "_NET_WM_NAME", False);
        state->netWmState = XInternAtom(display, "_NET_WM_STATE", False);
        state->netWmStateModal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        // Copies from a pixmap never miss a part: no reports of them.
        XGCValues values{};
        values.graphics_exposures = False;
        state->gc = XCreateGC(display, state->root, GCGraphicsExposures, &values);
        state->cursors = std::make_unique<CCursorTable>(display);
        state->hints = std::make_unique<CWindowManagerHints>(display);
        state->translator = std::make_unique<CEventTranslator>(display, state->hints->GetDeleteWindow());
        // Never freed: windows may still close during the process's teardown.
        return new CPresenter(std::move(state));
    }();
    return shared;
}

void CPresenter::StayHeadless()
{
    g_StayHeadless = true;
}

CPresenter::CPresenter(std::unique_ptr<SState> state) : m_State(std::move(state))
{
}

CPresenter::~CPresenter()
{
    Display* display = m_State->display;
    for (const auto& entry : m_State->windows)
        if (entry.second.xParent == m_State->root)
            XDestroyWindow(display, entry.second.window);
    m_State->cursors.reset();
    m_State->translator.reset();
    m_State->hints.reset();
    XFreeColormap(display, m_State->colormap);
    XFreeGC(display, m_State->gc);
    XCloseDisplay(display);
}

unsigned long CPresenter::EnsureXWindow(int number, unsigned long xParent, bool floating)
{
    const auto found = m_State->windows.find(number);
    if (found != m_State->windows.end())
        return found->second.window;
    Display* display = m_State->display;
    SWindowRecord record;
    // No background of its own: the display paints none over the pictures,
    // neither when it shows the window (which has its first picture as
    // background until then) nor when the window grows.
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.border_pixel = 0;
    attributes.colormap = m_State->colormap;
    attributes.override_redirect = floating ? True : False;
    attributes.cursor = GetXCursor(m_State->cursor);
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                            StructureNotifyMask;
    record.window = XCreateWindow(display, xParent, 0, 0, 1, 1, 0, m_State->depth, InputOutput, m_State->visual,
                                  CWBackPixmap | CWBitGravity | CWBorderPixel | CWColormap | CWOverrideRedirect |
                                      CWCursor | CWEventMask,
                                  &attributes);
    record.xParent = xParent;
    record.cursor = attributes.cursor;
    record.shown.floating = floating;
    if (xParent == m_State->root)
        m_State->hints->Introduce(record.window);
    m_State->windows.emplace(number, record);
    return record.window;
}

void CPresenter::Show(int number, const SScreenWindow& asked)
{
    Display* display = m_State->display;
    SScreenWindow window = asked;
    window.width = std::max(window.width, 1);
    window.height = std::max(window.height, 1);
    window.embedded = window.embedded && window.owner != 0 && window.owner != number;
    window.floating = window.floating && !window.embedded;
    if (window.owner == number)
        window.owner = 0;
    // An embedded window's owner gets its X window first, shown or not, so
    // that the embedded one has a place to live.
    const Window xParent = window.embedded ? EnsureXWindow(window.owner, m_State->root, false) : m_State->root;
    EnsureXWindow(number, xParent, window.floating);
    SWindowRecord& record = m_State->windows[number];
    if (record.xParent != xParent)
    {
        XReparentWindow(display, record.window, xParent, window.x, window.y);
        record.xParent = xParent;
    }
    if (record.shown.floating != window.floating)
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = window.floating ? True : False;
        XChangeWindowAttributes(display, record.window, CWOverrideRedirect, &attributes);
    }
    // The window manager reads how to place and size a window from its
    // properties before it carries out the request.
    if (!window.embedded)
        ShowTopLevel(record, window);
    Configure(record, window);
    if (!record.mapped)
    {
        record.mapped = true;
        record.pictured = false;
    }
    else if (window.floating)
        XRaiseWindow(display, record.window);
    record.shown = window;
    record.placed = true;
    XFlush(display);
}

void CPresenter::Configure(SWindowRecord& record, const SScreenWindow& window)
{
    Display* display = m_State->display;
    const SScreenWindow& was = record.shown;
    const unsigned int width = static_cast<unsigned int>(window.width);
    const unsigned int height = static_cast<unsigned int>(window.height);
    const bool moved = !record.placed || was.x != window.x || was.y != window.y;
    const bool sized = !record.placed || was.width != window.width || was.height != window.height;
    // Only what changed: a request to move a window where the display has
    // it already would move it by the frame a window manager put around it.
    if (moved && sized)
        XMoveResizeWindow(display, record.window, window.x, window.y, width, height);
    else if (moved)
        XMoveWindow(display, record.window, window.x, window.y);
    else if (sized)
        XResizeWindow(display, record.window, width, height);
}

void CPresenter::ShowTopLevel(SWindowRecord& record, const SScreenWindow& window)
{
    Display* display = m_State->display;
    const SScreenWindow& was = record.shown;
    // Fresh for the window manager: never shown, or embedded until now.
    const bool fresh = !record.placed || was.embedded;
    if (record.placed && was.embedded)
        m_State->hints->Introduce(record.window);
    if (fresh || was.x != window.x || was.y != window.y || was.width != window.width ||
        was.height != window.height || was.positioned != window.positioned)
        m_State->hints->SetPlacement(record.window, window);
    if (fresh || was.kind != window.kind)
        m_State->hints->SetKind(record.window, window.kind);
    if (fresh && m_State->userTime != CurrentTime)
        m_State->hints->SetUserTime(record.window, m_State->userTime);
    if (fresh || was.title != window.title)
    {
        XStoreName(display, record.window, window.title.c_str());
        XChangeProperty(display, record.window, m_State->netWmName, m_State->utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(window.title.data()),
                        static_cast<int>(window.title.size()));
    }
    if (fresh || was.owner != window.owner)
    {
        // The window manager keeps a window above the window of its own that
        // its owner lies in.
        const Window owner =
            window.owner != 0 ? TopLevelOf(EnsureXWindow(window.owner, m_State->root, false)) : None;
        if (owner != None)
            XSetTransientForHint(display, record.window, owner);
        else if (!fresh)
            XDeleteProperty(display, record.window, XA_WM_TRANSIENT_FOR);
    }
    const bool wasModal = !fresh && was.modal;
    if (wasModal != window.modal)
    {
        if (window.modal)
            XChangeProperty(display, record.window, m_State->netWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&m_State->netWmStateModal), 1);
        else
            XDeleteProperty(display, record.window, m_State->netWmState);
        if (record.mapped)
        {
            // A window manager owns the state of a mapped window: ask it.
            XEvent change{};
            change.xclient.type = ClientMessage;
            change.xclient.window = record.window;
            change.xclient.message_type = m_State->netWmState;
            change.xclient.format = 32;
            change.xclient.data.l[0] = window.modal ? 1 : 0;
            change.xclient.data.l[1] = static_cast<long>(m_State->netWmStateModal);
            change.xclient.data.l[3] = 1;
            XSendEvent(display, m_State->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &change);
        }
    }
}

void CPresenter::Hide(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    SWindowRecord& record = found->second;
    if (record.xParent == m_State->root)
        XWithdrawWindow(m_State->display, record.window, DefaultScreen(m_State->display));
    else
        XUnmapWindow(m_State->display, record.window);
    record.mapped = false;
    record.mapAsked = false;
    record.pictured = false;
    record.exposed = false;
    XFlush(m_State->display);
    SScreenInput gone;
    gone.kind = SScreenInput::Gone;
    gone.window = number;
    m_State->queued.push_back(gone);
}

void CPresenter::DropEmbeddedIn(unsigned long xWindow)
{
    for (auto entry = m_State->windows.begin(); entry != m_State->windows.end();)
    {
        if (entry->second.xParent != xWindow)
        {
            ++entry;
            continue;
        }
        DropEmbeddedIn(entry->second.window);
        SScreenInput gone;
        gone.kind = SScreenInput::Gone;
        gone.window = entry->first;
        m_State->queued.push_back(gone);
        entry = m_State->windows.erase(entry);
    }
}

void CPresenter::Forget(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    const Window window = found->second.window;
    m_State->windows.erase(found);
    // The server destroys the embedded windows with the one they lie in.
    DropEmbeddedIn(window);
    XDestroyWindow(m_State->display, window);
    XFlush(m_State->display);
    SScreenInput gone;
    gone.kind = SScreenInput::Gone;
    gone.window = number;
    m_State->queued.push_back(gone);
}

void CPresenter::Present(int number, const std::uint32_t* pixels, int pixelsWidth, int pixelsHeight, int x, int y,
                         int width, int height)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    SWindowRecord& record = found->second;
    Display* display = m_State->display;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, pixelsWidth);
    const int bottom = std::min(y + height, pixelsHeight);
    // A picture that windows embedded in this one cover is never seen: it
    // is not sent (a window embedded as large as its owner is the usual case).
    const bool covered = left < right && top < bottom && IsCovered(record, left, top, right, bottom);
    record.owed = record.owed || covered;
    // XImage wants writable memory and frees nothing of ours once its data is
    // cleared before destruction.
    XImage* image = pixels == nullptr || left >= right || top >= bottom || covered
                        ? nullptr
                        : XCreateImage(display, m_State->visual, static_cast<unsigned int>(m_State->depth), ZPixmap,
                                       0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                                       static_cast<unsigned int>(pixelsWidth),
                                       static_cast<unsigned int>(pixelsHeight), 32, pixelsWidth * 4);
    if (image != nullptr)
    {
        if (!record.exposed)
        {
            // The display paints a window's background the moment it shows
            // it, before the program hears of it: until then the whole
            // picture is the background. The server keeps the pixmap as
            // long as it is the background. The picture crosses to the
            // server once: the window takes its part from the pixmap there.
            const Pixmap background =
                XCreatePixmap(display, record.window, static_cast<unsigned int>(pixelsWidth),
                              static_cast<unsigned int>(pixelsHeight), static_cast<unsigned int>(m_State->depth));
            XPutImage(display, background, m_State->gc, image, 0, 0, 0, 0, static_cast<unsigned int>(pixelsWidth),
                      static_cast<unsigned int>(pixelsHeight));
            XSetWindowBackgroundPixmap(display, record.window, background);
            record.owed = false;
            XCopyArea(display, background, record.window, m_State->gc, left, top,
                      static_cast<unsigned int>(right - left), static_cast<unsigned int>(bottom - top), left, top);
            XFreePixmap(display, background);
        }
        else
            XPutImage(display, record.window, m_State->gc, image, left, top, left, top,
                      static_cast<unsigned int>(right - left), static_cast<unsigned int>(bottom - top));
        image->data = nullptr;
        XDestroyImage(image);
        ++record.frames;
    }
    record.pictured = true;
    if (record.mapped && !record.mapAsked)
    {
        XMapRaised(display, record.window);
        record.mapAsked = true;
    }
    XFlush(display);
}

long CPresenter::GetPresentedFrames(int number) const
{
    const auto found = m_State->windows.find(number);
    return found != m_State->windows.end() ? found->second.frames : 0;
}

bool CPresenter::IsCovered(const SWindowRecord& record, int left, int top, int right, int bottom) const
{
    for (const auto& entry : m_State->windows)
    {
        const SWindowRecord& embedded = entry.second;
        const SScreenWindow& place = embedded.shown;
        if (embedded.xParent == record.window && embedded.mapAsked && place.x <= left && place.y <= top &&
            place.x + place.width >= right && place.y + place.height >= bottom)
            return true;
    }
    return false;
}

bool CPresenter::HasPicture(int number) const
{
    const auto found = m_State->windows.find(number);
    return found != m_State->windows.end() && found->second.pictured;
}

void CPresenter::GiveKeyboard(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end() || !found->second.mapped || found->second.shown.floating)
        return;
    m_State->keyboardWindow = number;
    m_State->keyboardSerial = NextRequest(m_State->display);
    // The display refuses the focus to a window it does not show: a window
    // manager may still be on its way to map it.
    XWindowAttributes attributes{};
    m_State->keyboardWaits = XGetWindowAttributes(m_State->display, found->second.window, &attributes) == 0 ||
                             attributes.map_state != IsViewable;
    if (!m_State->keyboardWaits)
        FocusNow(number);
}

void CPresenter::FocusNow(int number)
{
    Display* display = m_State->display;
    const Window window = m_State->windows[number].window;
    m_State->keyboardWaits = false;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    const Window topLevel = TopLevelOf(window);
    const int focused = FindNumber(focus);
    const Window active = focused != 0 ? TopLevelOf(m_State->windows[focused].window) : None;
    // When the window goes, the keys go where the pointer is, as they did
    // before any window had the keyboard.
    XSetInputFocus(display, window, RevertToPointerRoot, m_State->userTime);
    // A window of its own whose program does not have the keyboard is the
    // window manager's to activate; it hears of the person's wish too. The
    // display refuses the keyboard for input older than its last move of
    // the keyboard: input read late, after another program was activated,
    // must not take it back through the window manager either.
    if (active != topLevel)
    {
        XGetInputFocus(display, &focus, &revertTo);
        if (focus == window)
            m_State->hints->AskToActivate(topLevel, m_State->userTime, active);
    }
    XFlush(display);
}

unsigned long CPresenter::TopLevelOf(unsigned long xWindow) const
{
    for (bool found = true; found;)
    {
        found = false;
        for (const auto& entry : m_State->windows)
            if (entry.second.window == xWindow && entry.second.xParent != m_State->root)
            {
                xWindow = entry.second.xParent;
                found = true;
                break;
            }
    }
    return xWindow;
}

bool CPresenter::GrabPointer(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return false;
    const Window window = found->second.window;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(m_State->display, window, False, events, GrabModeAsync, GrabModeAsync, None, None,
                     CurrentTime) != GrabSuccess)
        return false;
    XGrabKeyboard(m_State->display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    return true;
}

void CPresenter::UngrabPointer()
{
    XUngrabKeyboard(m_State->display, CurrentTime);
    XUngrabPointer(m_State->display, CurrentTime);
    XFlush(m_State->display);
}

unsigned long CPresenter::GetXCursor(ECursor cursor)
{
    return m_State->cursors->Get(cursor);
}

void CPresenter::SetCursor(ECursor cursor)
{
    const Cursor shown = GetXCursor(cursor);
    m_State->cursor = cursor;
    bool changed = false;
    for (auto& entry : m_State->windows)
    {
        if (entry.second.cursor == shown)
            continue;
        XDefineCursor(m_State->display, entry.second.window, shown);
        entry.second.cursor = shown;
        changed = true;
    }
    if (changed)
        XFlush(m_State->display);
}

unsigned long CPresenter::GetXCursorOfWindow(int number) const
{
    const auto found = m_State->windows.find(number);
    return found == m_State->windows.end() ? 0ul : found->second.cursor;
}

int CPresenter::GetScreenWidth() const
{
    return DisplayWidth(m_State->display, DefaultScreen(m_State->display));
}

int CPresenter::GetScreenHeight() const
{
    return DisplayHeight(m_State->display, DefaultScreen(m_State->display));
}

void CPresenter::Sync()
{
    XSync(m_State->display, False);
}

int CPresenter::GetConnectionNumber() const
{
    return ConnectionNumber(m_State->display);
}

bool CPresenter::TakeInput(SScreenInput& input)
{
    if (!m_State->queued.empty())
    {
        input = m_State->queued.front();
        m_State->queued.pop_front();
        return true;
    }
    while (XPending(m_State->display) > 0)
    {
        XEvent event;
        XNextEvent(m_State->display, &event);
        if (event.type == MappingNotify)
        {
            // A new keyboard layout: the next keys read their characters from it.
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (XFilterEvent(&event, None) != False)
            continue;
        if (Translate(&event, input))
            return true;
    }
    return false;
}

bool CPresenter::TranslateMove(int number, SScreenInput& input)
{
    SWindowRecord& record = m_State->windows[number];
    if (record.xParent != m_State->root || !record.placed)
        return false;
    Display* display = m_State->display;
    // Only where the window is now counts: moves reported since are passed
    // over, and a move the layer asked for that the display already carried
    // out is no news.
    XEvent later;
    while (XCheckTypedWindowEvent(display, record.window, ConfigureNotify, &later) != False)
    {
    }
    Window child = None;
    int x = 0;
    int y = 0;
    Window root = None;
    int relativeX = 0;
    int relativeY = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XTranslateCoordinates(display, record.window, m_State->root, 0, 0, &x, &y, &child) == False ||
        XGetGeometry(display, record.window, &root, &relativeX, &relativeY, &width, &height, &border, &depth) == 0)
        return false;
    SScreenInput moved;
    moved.kind = SScreenInput::Moved;
    moved.window = number;
    moved.x = x;
    moved.y = y;
    moved.width = static_cast<int>(width);
    moved.height = static_cast<int>(height);
    SScreenWindow& shown = record.shown;
    if (shown.x == moved.x && shown.y == moved.y && shown.width == moved.width && shown.height == moved.height)
        return false;
    shown.x = moved.x;
    shown.y = moved.y;
    shown.width = moved.width;
    shown.height = moved.height;
    input = moved;
    return true;
}

bool CPresenter::TranslateFocus(int number, const void* xEvent, SScreenInput& input)
{
    const XFocusChangeEvent& event = static_cast<const XEvent*>(xEvent)->xfocus;
    // The layer chose another window for the keyboard after this window
    // gained it, or the one it chose is not shown yet: the keyboard is only
    // on its way there.
    if (event.type == FocusIn && number != m_State->keyboardWindow &&
        (m_State->keyboardWaits || event.serial < m_State->keyboardSerial))
        return false;
    // A grab (a pop-up menu's) borrows the keyboard for a while, and the
    // pointer's comings and goings move it only while no window has it.
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyPointer ||
        event.detail == NotifyPointerRoot || event.detail == NotifyDetailNone)
        return false;
    // The display reports each change late: after the layer gave the
    // keyboard to another of its windows, an older report of this one
    // gaining it must not make it key again. What counts is where the
    // keyboard is now: in this window (gained), in no window of the layer
    // (lost), or in another one, which hears of it itself.
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_State->display, &focus, &revertTo);
    const int focused = FindNumber(focus);
    const bool gained = event.type == FocusIn;
    if (gained ? focused != number : focused != 0)
        return false;
    input = SScreenInput{};
    input.window = number;
    input.kind = gained ? SScreenInput::FocusGained : SScreenInput::FocusLost;
    return true;
}

int CPresenter::FindNumber(unsigned long xWindow) const
{
    for (const auto& entry : m_State->windows)
        if (entry.second.window == xWindow)
            return entry.first;
    return 0;
}

bool CPresenter::Translate(const void* xEvent, SScreenInput& input)
{
    const XEvent& event = *static_cast<const XEvent*>(xEvent);
    const int number = FindNumber(event.xany.window);
    if (number == 0)
        return false;
    switch (event.type)
    {
    case ConfigureNotify:
        return TranslateMove(number, input);
    case FocusIn:
    case FocusOut:
        return TranslateFocus(number, xEvent, input);
    case ButtonPress:
    case KeyPress:
        NoteUserTime(number, xEvent);
        break;
    case Expose:
        if (NoteExposed(number))
            return false;
        break;
    case ClientMessage:
        if (m_State->hints->IsTakeFocus(event.xclient))
        {
            TakeFocus(number, xEvent);
            return false;
        }
        if (m_State->hints->AnswerPing(event.xclient))
        {
            XFlush(m_State->display);
            return false;
        }
        break;
    default:
        break;
    }
    return m_State->translator->Translate(event, number, input);
}

void CPresenter::NoteUserTime(int number, const void* xEvent)
{
    const XEvent& event = *static_cast<const XEvent*>(xEvent);
    m_State->userTime = event.type == KeyPress ? event.xkey.time : event.xbutton.time;
    m_State->hints->SetUserTime(TopLevelOf(m_State->windows[number].window), m_State->userTime);
}

bool CPresenter::NoteExposed(int number)
{
    SWindowRecord& record = m_State->windows[number];
    if (record.exposed || !record.mapAsked)
        return false;
    // The background showed the last picture; from now on the pictures
    // alone fill the window.
    record.exposed = true;
    XSetWindowBackgroundPixmap(m_State->display, record.window, None);
    if (m_State->keyboardWaits && m_State->keyboardWindow == number)
        FocusNow(number);
    XFlush(m_State->display);
    // A picture that was not sent is drawn now.
    return !record.owed;
}

void CPresenter::TakeFocus(int number, const void* xEvent)
{
    const XClientMessageEvent& event = static_cast<const XEvent*>(xEvent)->xclient;
    const Time offered = static_cast<Time>(event.data.l[1]);
    // An offer made before the person's last input in the layer's windows,
    // or while a window of the layer is on its way to the keyboard, is
    // older than the layer's own choice. (X times are 32-bit and wrap.)
    const bool older = offered != CurrentTime && m_State->userTime != CurrentTime &&
                       (static_cast<std::uint32_t>(offered - m_State->userTime) & 0x80000000u) != 0;
    // An offer for a window the layer hid since was sent before the window
    // manager heard of it: the display would refuse the keyboard anyway.
    const auto offeredTo = m_State->windows.find(number);
    if (older || m_State->keyboardWaits || offeredTo == m_State->windows.end() || !offeredTo->second.mapped)
        return;
    const Window window = offeredTo->second.window;
    // The keyboard goes to the layer's key window when that lies in this
    // one, or when that lies in a modal window: the windows a modal window
    // blocks take no keys, and a window manager may offer the one below a
    // dialog that went rather than the dialog under it.
    Window target = window;
    const auto key = m_State->windows.find(m_State->keyboardWindow);
    if (key != m_State->windows.end() && key->second.mapped)
    {
        const Window keyTopLevel = TopLevelOf(key->second.window);
        const auto keyTopRecord = m_State->windows.find(FindNumber(keyTopLevel));
        if (keyTopLevel == window || (keyTopRecord != m_State->windows.end() && keyTopRecord->second.shown.modal))
            target = key->second.window;
    }
    XSetInputFocus(m_State->display, target, RevertToPointerRoot, offered);
    XFlush(m_State->display);
}

unsigned long CPresenter::GetXWindow(int number) const
{
    const auto found = m_State->windows.find(number);
    return found == m_State->windows.end() ? 0ul : found->second.window;
}

} // namespace Platform::Presenter
