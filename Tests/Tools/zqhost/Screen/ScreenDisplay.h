#pragma once

// The test's own connection to the virtual display zqhost shows its editor
// on: finds a window by its title, reads back what the screen shows, and
// works the pointer with XTest as a person does. A window manager may run
// there (scripts/with-openbox): the programs' windows are then found inside
// the frames it puts around them.

// Google Test comes first: Xlib's macros (None, Bool) would break its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <png.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace ZQHostTests {

/// Pixels of a picture, 0x00RRGGBB, top row first.
struct SPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
};

/// The picture of the PNG file at `path`; empty when it does not read.
inline SPixels ReadPNG(const std::string& path)
{
    SPixels pixels;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return pixels;
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, words.data(), 0, nullptr) == 0)
        return pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    for (std::uint32_t& word : words)
        word &= 0xFFFFFFu;
    pixels.words = std::move(words);
    return pixels;
}

/// The top-left `width` × `height` pixels of `pixels` (at most all of them).
inline SPixels CropPixels(const SPixels& pixels, int width, int height)
{
    SPixels cropped;
    cropped.width = std::min(width, pixels.width);
    cropped.height = std::min(height, pixels.height);
    for (int row = 0; row < cropped.height; ++row)
        for (int column = 0; column < cropped.width; ++column)
            cropped.words.push_back(pixels.words[static_cast<std::size_t>(row * pixels.width + column)]);
    return cropped;
}

/// How many pixels of `a` and `b` (of one size) differ by more than
/// `tolerance` in any channel; every pixel when the sizes differ.
inline long CountDifferentPixels(const SPixels& a, const SPixels& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.words.size(), b.words.size())) + 1;
    long different = 0;
    for (std::size_t index = 0; index < a.words.size(); ++index)
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a.words[index] >> shift) & 0xFF) -
                         static_cast<int>((b.words[index] >> shift) & 0xFF)) > tolerance)
            {
                ++different;
                break;
            }
    return different;
}

/// Runs `done` every 50 ms until it answers true or `seconds` passed; what it answered last.
template <typename Done>
bool WaitUntil(double seconds, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

class CScreenDisplay
{
public:
    CScreenDisplay() : m_Display(XOpenDisplay(nullptr))
    {
        // zqhost makes and destroys its windows while the test looks at them:
        // a window gone between two requests is no error of the test's.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~CScreenDisplay()
    {
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
    }
    CScreenDisplay(const CScreenDisplay&) = delete;
    CScreenDisplay& operator=(const CScreenDisplay&) = delete;

    Display* Get() const { return m_Display; }

    /// A shown top-level window: where it is on the screen and its size.
    struct SShown
    {
        Window window;
        std::string title;
        /// Placed by the program itself, as pop-up menus are.
        bool popUp;
        /// The process number of the program the window names as its own
        /// ("_NET_WM_PID"); 0 when it names none, as a window manager's own
        /// windows may not.
        unsigned long program;
        int x;
        int y;
        int width;
        int height;
    };

    /// The shown top-level windows of the programs, back to front: a
    /// window manager's frame stands for the program's window inside it.
    std::vector<SShown> GetShownWindows() const
    {
        std::vector<SShown> shown;
        for (const Window child : ChildrenOf(DefaultRootWindow(m_Display)))
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_Display, child, &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            const Window window = attributes.override_redirect != 0 ? child : ClientIn(child);
            XWindowAttributes client;
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            if (window != 0 && XGetWindowAttributes(m_Display, window, &client) != 0 &&
                client.map_state == IsViewable && GetPlace(window, x, y, width, height))
                shown.push_back(SShown{window, TitleOf(window), attributes.override_redirect != 0,
                                       LongProperty(window, "_NET_WM_PID", XA_CARDINAL), x, y, width, height});
        }
        return shown;
    }

    /// Whether a press at (x, y) of the screen goes to `window`: no other
    /// top-level window lies over it there. A window that has just closed
    /// still does while the window manager takes its frame down. Pop-up
    /// windows (tooltips) don't count: one follows the pointer.
    bool IsUncoveredAt(Window window, int x, int y) const
    {
        const Window root = DefaultRootWindow(m_Display);
        int inX = 0;
        int inY = 0;
        Window topLevel = 0;
        XTranslateCoordinates(m_Display, root, root, x, y, &inX, &inY, &topLevel);
        XWindowAttributes attributes;
        return topLevel != 0 &&
               (IsWithin(window, topLevel) ||
                (XGetWindowAttributes(m_Display, topLevel, &attributes) != 0 && attributes.override_redirect != 0));
    }

    /// Whether a window manager manages the screen: it names its check
    /// window on the root window.
    bool HasWindowManager() const
    {
        return WindowProperty(DefaultRootWindow(m_Display), "_NET_SUPPORTING_WM_CHECK") != 0;
    }

    /// The X window that has the display's keyboard now.
    Window GetFocus() const
    {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(m_Display, &focus, &revertTo);
        return focus;
    }

    /// Whether `window` is `ancestor` or lies inside it.
    bool IsWithin(Window window, Window ancestor) const
    {
        const Window root = DefaultRootWindow(m_Display);
        while (window != 0 && window != ancestor && window != root && window != PointerRoot)
            window = ParentOf(window);
        return window != 0 && window == ancestor;
    }

    /// Shows a plain window of the test's own, titled `title`, at (x, y) of
    /// the screen: another program's window, which takes the keyboard when
    /// given it. It goes with the test's connection.
    Window ShowOtherProgramWindow(const std::string& title, int x, int y, int width, int height) const
    {
        const int screen = DefaultScreen(m_Display);
        const Window window = XCreateSimpleWindow(
            m_Display, DefaultRootWindow(m_Display), x, y, static_cast<unsigned int>(width),
            static_cast<unsigned int>(height), 0, BlackPixel(m_Display, screen), WhitePixel(m_Display, screen));
        XStoreName(m_Display, window, title.c_str());
        XChangeProperty(m_Display, window, XInternAtom(m_Display, "_NET_WM_NAME", False),
                        XInternAtom(m_Display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        XWMHints wmHints{};
        wmHints.flags = InputHint;
        wmHints.input = True;
        XSetWMHints(m_Display, window, &wmHints);
        XSizeHints sizeHints{};
        sizeHints.flags = USPosition | USSize;
        sizeHints.x = x;
        sizeHints.y = y;
        sizeHints.width = width;
        sizeHints.height = height;
        XSetWMNormalHints(m_Display, window, &sizeHints);
        XMapRaised(m_Display, window);
        XSync(m_Display, False);
        return window;
    }

    /// Gives the display's keyboard to `window` as a program does itself,
    /// with no window manager asked.
    void GiveKeyboard(Window window) const
    {
        XSetInputFocus(m_Display, window, RevertToPointerRoot, CurrentTime);
        XSync(m_Display, False);
    }

    /// Asks the window manager to activate `window`, as a pager or a task
    /// bar does when a person picks it there.
    void Activate(Window window) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_Display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        // From a pager: focus-stealing prevention lets a person's own choice through.
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_Display, DefaultRootWindow(m_Display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XSync(m_Display, False);
    }

    /// The shown top-level window titled `title`; 0 when there is none.
    Window FindShownWindow(const std::string& title) const
    {
        for (const SShown& shown : GetShownWindows())
            if (shown.title == title)
                return shown.window;
        return 0;
    }

    /// The shown pop-up windows of the program with the process number
    /// `program`, back to front. A window manager may keep pop-up windows of
    /// its own on the screen (xfwm4 lines the screen's edges with them).
    std::vector<SShown> GetPopUpWindows(pid_t program) const
    {
        std::vector<SShown> popUps;
        for (const SShown& shown : GetShownWindows())
            if (shown.popUp && shown.program == static_cast<unsigned long>(program))
                popUps.push_back(shown);
        return popUps;
    }

    /// Where `window`'s top-left corner is on the screen, and its size.
    bool GetPlace(Window window, int& x, int& y, int& width, int& height) const
    {
        XWindowAttributes attributes;
        Window child = 0;
        if (XGetWindowAttributes(m_Display, window, &attributes) == 0 ||
            XTranslateCoordinates(m_Display, window, DefaultRootWindow(m_Display), 0, 0, &x, &y, &child) == 0)
            return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    /// What the screen shows in the box (x, y, width, height): every window
    /// over it included, cut to the screen.
    SPixels Grab(int x, int y, int width, int height) const
    {
        SPixels pixels;
        width = std::min(width, DisplayWidth(m_Display, DefaultScreen(m_Display)) - x);
        height = std::min(height, DisplayHeight(m_Display, DefaultScreen(m_Display)) - y);
        if (x < 0 || y < 0 || width <= 0 || height <= 0)
            return pixels;
        XImage* image = XGetImage(m_Display, DefaultRootWindow(m_Display), x, y, static_cast<unsigned int>(width),
                                  static_cast<unsigned int>(height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        pixels.width = width;
        pixels.height = height;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.words.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFFu);
        XDestroyImage(image);
        return pixels;
    }

    /// Presses `button` at (x1, y1), moves in `steps` steps to (x2, y2) and
    /// releases it there; screen pixels.
    void Drag(int x1, int y1, int x2, int y2, int steps = 6, unsigned int button = 1) const
    {
        XTestFakeMotionEvent(m_Display, -1, x1, y1, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
        XSync(m_Display, False);
        for (int step = 1; step <= steps; ++step)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            XTestFakeMotionEvent(m_Display, -1, x1 + (x2 - x1) * step / steps, y1 + (y2 - y1) * step / steps,
                                 CurrentTime);
            XSync(m_Display, False);
        }
        XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
        XSync(m_Display, False);
    }

    /// Moves the pointer to (x, y); screen pixels.
    void MoveTo(int x, int y) const
    {
        XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
        XSync(m_Display, False);
    }

    /// Presses and releases `button` at (x, y); screen pixels.
    void Click(int x, int y, unsigned int button = 1) const { Drag(x, y, x, y, 0, button); }

    /// Clicks twice at (x, y) at a person's pace, the second press a tenth
    /// of a second after the first; screen pixels. Under openbox and xfwm4
    /// a press in a program's window passes through the window manager's
    /// grab first, and a second press that follows the first within a
    /// millisecond is at times taken by the window manager and never
    /// reaches the program.
    void DoubleClick(int x, int y) const
    {
        Click(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Click(x, y);
    }

    /// Asks `window` to close as a window manager does when a person closes it.
    void RequestClose(Window window) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_Display, window, False, NoEventMask, &event);
        XSync(m_Display, False);
    }

    /// The single 32-bit value of property `name` of `type` on `window`
    /// (a window, a cardinal such as "_NET_WM_USER_TIME"); 0 when there is none.
    unsigned long LongProperty(Window window, const char* name, Atom type) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(m_Display, window, XInternAtom(m_Display, name, False), 0, 1, False, type, &actual,
                               &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32 && count == 1)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data != nullptr)
            XFree(data);
        return value;
    }

private:
    std::vector<Window> ChildrenOf(Window window) const
    {
        std::vector<Window> children;
        Window root = 0;
        Window parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_Display, window, &root, &parent, &list, &count) == 0)
            return children;
        children.assign(list, list + count);
        if (list != nullptr)
            XFree(list);
        return children;
    }

    Window ParentOf(Window window) const
    {
        Window root = 0;
        Window parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_Display, window, &root, &parent, &list, &count) == 0)
            return 0;
        if (list != nullptr)
            XFree(list);
        return parent;
    }

    /// The window of 32-bit property `name` on `window`; 0 when there is none.
    Window WindowProperty(Window window, const char* name) const
    {
        return static_cast<Window>(LongProperty(window, name, XA_WINDOW));
    }

    /// The program's window in the top-level window `top`: `top` itself,
    /// or the one a window manager's frame holds (the window manager marks
    /// the windows it manages with WM_STATE); 0 when there is none.
    Window ClientIn(Window top) const
    {
        const Atom state = XInternAtom(m_Display, "WM_STATE", False);
        std::vector<Window> pending{top};
        while (!pending.empty())
        {
            const Window window = pending.back();
            pending.pop_back();
            int count = 0;
            Atom* properties = XListProperties(m_Display, window, &count);
            const bool managed =
                properties != nullptr && std::find(properties, properties + count, state) != properties + count;
            if (properties != nullptr)
                XFree(properties);
            if (managed)
                return window;
            for (const Window child : ChildrenOf(window))
                pending.push_back(child);
        }
        return HasWindowManager() ? 0 : top;
    }

    std::string TitleOf(Window window) const
    {
        std::string title;
        XTextProperty name;
        if (XGetTextProperty(m_Display, window, &name, XInternAtom(m_Display, "_NET_WM_NAME", False)) != 0)
        {
            if (name.value != nullptr)
                title = reinterpret_cast<const char*>(name.value);
            XFree(name.value);
        }
        return title;
    }

    Display* m_Display;
};

} // namespace ZQHostTests
