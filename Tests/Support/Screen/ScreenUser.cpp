/*
 * Input is faked through XTest and results are read back through Xlib, on a connection separate
 * from the layer's. Every input method ends in Flush, so the display has handled the request on
 * return, but the layer sees the event only when its run loop next runs. The display keeps no
 * order between two connections, so GetXWindow first syncs the layer's; the reads that take a
 * window go through it. Apart from GetXWindow, the methods need an open connection, so IsReady is
 * to be asked first.
 */
#include "Support/Screen/ScreenUser.h"

#include "Platform/Controls/Button.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Windows/BackingStore.h"
#include "Platform/Windows/Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace Platform::Testing {

using namespace Objects;

CScreenUser::CScreenUser()
{
    if (Presenter::CPresenter::GetShared() == nullptr)
        return;
    m_Display = XOpenDisplay(std::getenv("DISPLAY"));
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The connection stays open when XTest is missing, so the destructor goes by the pointer and
    // not by this flag.
    m_Ready = m_Display != nullptr && XTestQueryExtension(m_Display, &eventBase, &errorBase, &major, &minor);
}

CScreenUser::~CScreenUser()
{
    if (m_Display != nullptr)
        XCloseDisplay(m_Display);
}

void CScreenUser::MoveTo(int x, int y)
{
    // Screen -1 is the one the pointer is on. The last argument is a delay, and CurrentTime is 0,
    // so the event is made at once.
    XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
    Flush();
}

void CScreenUser::MoveTo(Windows::CWindow& window, SPoint base)
{
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // Gives where the window's top-left corner lies on the root. Base coordinates count upwards
    // from the bottom, so y is flipped within the content height: with the corner at (100, 50) and
    // a height of 300, base (10, 20) becomes (110, 330).
    XTranslateCoordinates(m_Display, GetXWindow(window), DefaultRootWindow(m_Display), 0, 0, &x, &y, &child);
    const float height = window.GetContentView()->GetFrame().size.height;
    MoveTo(x + static_cast<int>(base.x), y + static_cast<int>(height - base.y));
}

void CScreenUser::Press(unsigned int button)
{
    XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
    Flush();
}

void CScreenUser::Release(unsigned int button)
{
    XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
    Flush();
}

void CScreenUser::Click(unsigned int button)
{
    Press(button);
    Release(button);
}

void CScreenUser::ClickAt(Windows::CWindow& window, SPoint base, int clicks)
{
    MoveTo(window, base);
    for (int click = 0; click < clicks; ++click)
        Click(1);
}

void CScreenUser::Click(Windows::CWindow& window, Controls::CButton& button)
{
    const SRect frame = button.GetFrame();
    // The middle is taken in the button's own coordinates, so only the frame's size counts;
    // converting to a null view gives the window's base coordinates that ClickAt expects.
    ClickAt(window, button.ConvertPointToView(SPoint{frame.size.width / 2.0f, frame.size.height / 2.0f}, nullptr));
}

void CScreenUser::Type(unsigned long keysym)
{
    // A key symbol is turned into a physical key and no modifier is pressed with it, so a symbol
    // that needs Shift arrives as the key's unshifted one unless Shift is already down.
    const KeyCode code = XKeysymToKeycode(m_Display, keysym);
    XTestFakeKeyEvent(m_Display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_Display, code, False, CurrentTime);
    Flush();
}

void CScreenUser::RequestClose(unsigned long xWindow)
{
    SendProtocol(xWindow, "WM_DELETE_WINDOW");
}

void CScreenUser::SendProtocol(unsigned long xWindow, const char* protocol)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = xWindow;
    message.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
    // Format 32 makes the display read the data as the `l` array: the protocol's atom first, then
    // the time.
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(m_Display, protocol, False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(m_Display, message.xclient.window, False, NoEventMask, &message);
    Flush();
}

void CScreenUser::RequestClose(Windows::CWindow& window)
{
    RequestClose(GetXWindow(window));
}

unsigned long CScreenUser::GetXWindow(const Windows::CWindow& window)
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    // Without this the window might not exist yet for requests made on the other connection.
    presenter->Sync();
    return presenter->GetXWindow(window.GetWindowNumber());
}

std::string CScreenUser::GetTitle(Windows::CWindow& window)
{
    XTextProperty name;
    if (XGetTextProperty(m_Display, GetXWindow(window), &name, XInternAtom(m_Display, "_NET_WM_NAME", False)) == 0)
        return "no title";
    // The length comes from the property's item count, and the text is copied before Xlib's buffer
    // is freed.
    std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return title;
}

SShownDifference CScreenUser::CompareShown(unsigned long xWindow, const Windows::CBackingStore& store, int x, int y)
{
    SShownDifference difference;
    XImage* image = XGetImage(m_Display, xWindow, x, y, static_cast<unsigned int>(store.GetWidth()),
                              static_cast<unsigned int>(store.GetHeight()), AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        difference.wrongChannels = -1;
        return difference;
    }
    for (int row = 0; row < store.GetHeight(); ++row)
        for (int column = 0; column < store.GetWidth(); ++column)
        {
            const unsigned long shown = XGetPixel(image, column, row);
            const std::uint32_t stored = store.GetPixel(column, row);
            // Counted whether or not the pixel matches, so a caller can tell that something dark
            // was drawn at all.
            difference.darkPixels += (shown & 0xFFu) < 0x40u ? 1 : 0;
            // Blue, green and red are compared in turn and the top byte is ignored. Shown 0x102030
            // against stored 0xFF102233 gives one wrong channel: blue is 3 off, while green is 2
            // off and passes. One pixel can add up to three.
            for (int shift : {0, 8, 16})
            {
                const int a = static_cast<int>((shown >> shift) & 0xFFu);
                const int b = static_cast<int>((stored >> shift) & 0xFFu);
                if (std::abs(a - b) <= 2)
                    continue;
                // The count is tested before it grows, so the text is made for the first mismatch
                // only.
                if (difference.wrongChannels++ == 0)
                {
                    std::ostringstream line;
                    line << "pixel " << column << ", " << row << ": " << std::hex << shown << " not " << stored;
                    difference.firstWrong = line.str();
                }
            }
        }
    XDestroyImage(image);
    return difference;
}

SShownDifference CScreenUser::CompareShown(Windows::CWindow& window)
{
    return CompareShown(GetXWindow(window), window.GetBackingStore(), 0, 0);
}

std::vector<SXWindow> CScreenUser::GetOverrideRedirectWindows()
{
    // What the layer asked of the display has to be done before it is read.
    Presenter::CPresenter::GetShared()->Sync();
    ::Window root = None;
    ::Window parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::vector<SXWindow> shown;
    if (XQueryTree(m_Display, DefaultRootWindow(m_Display), &root, &parent, &children, &count) == 0)
        return shown;
    for (unsigned int index = 0; index < count; ++index)
    {
        // Children of the root have their position relative to it, so x and y are already places
        // on the display. Windows that are unmapped, or gone since the query, are left out.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_Display, children[index], &attributes) != 0 &&
            attributes.override_redirect != False && attributes.map_state == IsViewable)
            shown.push_back(SXWindow{attributes.x, attributes.y, attributes.width, attributes.height});
    }
    XFree(children);
    return shown;
}

unsigned long CScreenUser::GetPixel(int x, int y)
{
    // Nothing syncs the layer here, so drawing it has only just asked for may not show yet. A
    // failed read gives 0, the same as black.
    XImage* image = XGetImage(m_Display, DefaultRootWindow(m_Display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

void CScreenUser::Flush()
{
    // Waits until the display has processed the requests, where XFlush would only send them; False
    // keeps events already queued on this connection.
    XSync(m_Display, False);
}

} // namespace Platform::Testing
