#include "Platform/Presenter/Presenter.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
};

namespace {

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
}

void CPresenter::Forget(int number)
{
    const auto found = m_State->windows.find(number);
    if (found == m_State->windows.end())
        return;
    XDestroyWindow(m_State->display, found->second);
    m_State->windows.erase(found);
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
}

void CPresenter::Sync()
{
    XSync(m_State->display, False);
}

unsigned long CPresenter::GetXWindow(int number) const
{
    const auto found = m_State->windows.find(number);
    return found == m_State->windows.end() ? 0ul : found->second;
}

} // namespace Platform::Presenter
