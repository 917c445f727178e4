#include "Platform/Presenter/Presenter.h"

#include "Platform/Events/Event.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace Platform::Presenter {

struct CPresenter::SState
{
    Display* display = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    Atom deleteWindow = None;
    Atom utf8String = None;
    Atom netWmName = None;
    std::map<int, Window> windows;
    std::map<int, long> presentedFrames;
    std::deque<SScreenInput> queued; // inputs made by the layer's own calls
};

namespace {

std::atomic<bool> g_StayHeadless{false};

// Only a 24-bit true-colour visual of 32-bit pixels takes the store's words
// as they are; any other display is left alone rather than shown wrongly.
unsigned int ModifierFlags(unsigned int state)
{
    unsigned int flags = 0;
    if ((state & ShiftMask) != 0)
        flags |= Events::ShiftKeyMask;
    if ((state & ControlMask) != 0)
        flags |= Events::ControlKeyMask;
    if ((state & Mod1Mask) != 0)
        flags |= Events::AlternateKeyMask;
    if ((state & Mod4Mask) != 0)
        flags |= Events::CommandKeyMask;
    return flags;
}

// The button held during a motion, the left one first.
int HeldButton(unsigned int state)
{
    if ((state & Button1Mask) != 0)
        return 0;
    if ((state & Button3Mask) != 0)
        return 1;
    if ((state & Button2Mask) != 0)
        return 2;
    return -1;
}

void AppendUTF8(std::string& text, unsigned int code)
{
    if (code < 0x80)
        text += static_cast<char>(code);
    else if (code < 0x800)
    {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character the desktop reports for a key that types none of its own; 0
// for a key that types one.
unsigned int FunctionCharacter(KeySym keysym)
{
    switch (keysym)
    {
    case XK_Up:
        return Events::UpArrowCharacter;
    case XK_Down:
        return Events::DownArrowCharacter;
    case XK_Left:
        return Events::LeftArrowCharacter;
    case XK_Right:
        return Events::RightArrowCharacter;
    case XK_Insert:
        return Events::InsertCharacter;
    case XK_Page_Up:
        return Events::PageUpCharacter;
    case XK_Page_Down:
        return Events::PageDownCharacter;
    case XK_Menu:
        return Events::MenuCharacter;
    case XK_Print:
        return Events::PrintCharacter;
    case XK_BackSpace:
        return 0x7F;
    default:
        break;
    }
    if (keysym >= XK_F1 && keysym <= XK_F35)
        return Events::F1Character + static_cast<unsigned int>(keysym - XK_F1);
    return 0;
}

// What a key types, as UTF-8: the keyboard layout's Latin-1 characters.
std::string KeyCharacters(XKeyEvent key)
{
    char buffer[16] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&key, buffer, sizeof buffer, &keysym, nullptr);
    std::string text;
    if (const unsigned int function = FunctionCharacter(keysym))
        AppendUTF8(text, function);
    else
        for (int i = 0; i < length; ++i)
            AppendUTF8(text, static_cast<unsigned char>(buffer[i]));
    return text;
}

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
        if (!FindVisual(display, state->visual, state->depth))
        {
            XCloseDisplay(display);
            return nullptr;
        }
        state->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        state->utf8String = XInternAtom(display, "UTF8_STRING", False);
        state->netWmName = XInternAtom(display, "_NET_WM_NAME", False);
        state->gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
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
    for (const auto& entry : m_State->windows)
        XDestroyWindow(m_State->display, entry.second);
    XFreeGC(m_State->display, m_State->gc);
    XCloseDisplay(m_State->display);
}

void CPresenter::Show(int number, const char* title, int x, int y, int width, int height)
{
    Display* display = m_State->display;
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto found = m_State->windows.find(number);
    Window window = None;
    if (found == m_State->windows.end())
    {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = 0xFFFFFFul;
        attributes.border_pixel = 0;
        attributes.colormap = XCreateColormap(display, DefaultRootWindow(display), m_State->visual, AllocNone);
        attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                                StructureNotifyMask;
        window = XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                               static_cast<unsigned int>(height), 0, m_State->depth, InputOutput, m_State->visual,
                               CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attributes);
        XFreeColormap(display, attributes.colormap);
        XSetWMProtocols(display, window, &m_State->deleteWindow, 1);
        m_State->windows.emplace(number, window);
    }
    else
    {
        window = found->second;
        XMoveResizeWindow(display, window, x, y, static_cast<unsigned int>(width),
                          static_cast<unsigned int>(height));
    }
    // The position asked for, not the window manager's choice.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, window, &hints);
    const char* text = title != nullptr ? title : "";
    XStoreName(display, window, text);
    XChangeProperty(display, window, m_State->netWmName, m_State->utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
    XMapRaised(display, window);
    XFlush(display);
}

void CPresenter::Hide(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    XUnmapWindow(m_State->display, found->second);
    XFlush(m_State->display);
    SScreenInput gone;
    gone.kind = SScreenInput::Gone;
    gone.window = number;
    m_State->queued.push_back(gone);
}

void CPresenter::Forget(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    XDestroyWindow(m_State->display, found->second);
    m_State->windows.erase(found);
    m_State->presentedFrames.erase(number);
    XFlush(m_State->display);
}

void CPresenter::Present(int number, const std::uint32_t* pixels, int pixelsWidth, int pixelsHeight, int x, int y,
                         int width, int height)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end() || pixels == nullptr)
        return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, pixelsWidth);
    const int bottom = std::min(y + height, pixelsHeight);
    if (left >= right || top >= bottom)
        return;
    // XImage wants writable memory and frees nothing of ours once its data is
    // cleared before destruction.
    XImage* image = XCreateImage(m_State->display, m_State->visual, static_cast<unsigned int>(m_State->depth),
                                 ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                                 static_cast<unsigned int>(pixelsWidth), static_cast<unsigned int>(pixelsHeight), 32,
                                 pixelsWidth * 4);
    if (image == nullptr)
        return;
    XPutImage(m_State->display, found->second, m_State->gc, image, left, top, left, top,
              static_cast<unsigned int>(right - left), static_cast<unsigned int>(bottom - top));
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(m_State->display);
    ++m_State->presentedFrames[number];
}

long CPresenter::GetPresentedFrames(int number) const
{
    const auto found = m_State->presentedFrames.find(number);
    return found != m_State->presentedFrames.end() ? found->second : 0;
}

bool CPresenter::GrabPointer(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return false;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    return XGrabPointer(m_State->display, found->second, False, events, GrabModeAsync, GrabModeAsync, None, None,
                        CurrentTime) == GrabSuccess;
}

void CPresenter::UngrabPointer()
{
    XUngrabPointer(m_State->display, CurrentTime);
    XFlush(m_State->display);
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
        if (Translate(&event, input))
            return true;
    }
    return false;
}

bool CPresenter::Translate(const void* xEvent, SScreenInput& input) const
{
    const XEvent& event = *static_cast<const XEvent*>(xEvent);
    int number = 0;
    for (const auto& entry : m_State->windows)
        if (entry.second == event.xany.window)
            number = entry.first;
    if (number == 0)
        return false;
    input = SScreenInput{};
    input.window = number;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
    {
        const XButtonEvent& button = event.xbutton;
        input.x = button.x;
        input.y = button.y;
        input.modifierFlags = ModifierFlags(button.state);
        // Buttons 4 and 5 are the wheel's steps; their release says nothing.
        if (button.button == Button4 || button.button == Button5)
        {
            input.kind = SScreenInput::Wheel;
            input.wheelLines = button.button == Button4 ? 1.0f : -1.0f;
            return event.type == ButtonPress;
        }
        if (button.button != Button1 && button.button != Button2 && button.button != Button3)
            return false;
        input.kind = event.type == ButtonPress ? SScreenInput::ButtonDown : SScreenInput::ButtonUp;
        input.button = button.button == Button1 ? 0 : (button.button == Button3 ? 1 : 2);
        return true;
    }
    case MotionNotify:
        input.kind = SScreenInput::Motion;
        input.x = event.xmotion.x;
        input.y = event.xmotion.y;
        input.button = HeldButton(event.xmotion.state);
        input.modifierFlags = ModifierFlags(event.xmotion.state);
        return true;
    case KeyPress:
    case KeyRelease:
    {
        input.kind = event.type == KeyPress ? SScreenInput::KeyDown : SScreenInput::KeyUp;
        input.x = event.xkey.x;
        input.y = event.xkey.y;
        input.modifierFlags = ModifierFlags(event.xkey.state);
        input.characters = KeyCharacters(event.xkey);
        XKeyEvent plain = event.xkey;
        plain.state &= ~static_cast<unsigned int>(ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
        input.charactersIgnoringModifiers = KeyCharacters(plain);
        return true;
    }
    case EnterNotify:
    case LeaveNotify:
        input.kind = event.type == EnterNotify ? SScreenInput::Enter : SScreenInput::Leave;
        input.x = event.xcrossing.x;
        input.y = event.xcrossing.y;
        return true;
    case FocusIn:
    case FocusOut:
        input.kind = event.type == FocusIn ? SScreenInput::FocusGained : SScreenInput::FocusLost;
        return true;
    case Expose:
        input.kind = SScreenInput::Exposed;
        return event.xexpose.count == 0;
    case ClientMessage:
        input.kind = SScreenInput::CloseRequest;
        return event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == m_State->deleteWindow;
    default:
        return false;
    }
}

unsigned long CPresenter::GetXWindow(int number) const
{
    const auto found = m_State->windows.find(number);
    return found == m_State->windows.end() ? 0ul : found->second;
}

} // namespace Platform::Presenter
