#pragma once

#include "Platform/Objects/Geometry.h"

#include <string>
#include <vector>

// Xlib's display connection ("Display"); Xlib's macros stay out of the tests'
// other headers.
struct _XDisplay;

namespace Platform::Windows {
class CBackingStore;
class CWindow;
} // namespace Platform::Windows

namespace Platform::Controls {
class CButton;
}

namespace Platform::Testing {

/// A shown window of the display that is no window manager's to place
/// (override-redirect: pop-up menus, tips): where it is and its size, in
/// pixels of the display.
struct SXWindow
{
    int x;
    int y;
    int width;
    int height;
};

/// How far what an X window shows is off a backing store.
struct SShownDifference
{
    /// Pixel channels more than 2 off; -1 when the window could not be read.
    int wrongChannels = 0;
    /// Pixels shown near black (blue below 0x40).
    int darkPixels = 0;
    /// The first wrong pixel, for a failure's message; empty when none is.
    std::string firstWrong;
};

/// A person at the virtual X display the layer shows on (scripts/xvfb-test),
/// through XTest on a connection of its own: real pointer, key and window
/// manager events, taken in by the GUI thread's run loop as every display
/// input is. Places without a window are the display's: top-left origin, y
/// downwards, in pixels; places in a window are its base coordinates.
/// Thread: the GUI thread (the test's). Real-time safe: no.
/// Ownership: owns its display connection.
class CScreenUser
{
public:
    /// Opens its own connection when the layer shows on a display.
    CScreenUser();
    ~CScreenUser();
    CScreenUser(const CScreenUser&) = delete;
    CScreenUser& operator=(const CScreenUser&) = delete;

    /// False when the layer is headless, or the display has no XTest.
    bool IsReady() const { return m_Ready; }
    /// The user's own connection, for what a test reads of the display
    /// itself; null when not ready.
    _XDisplay* GetDisplay() const { return m_Display; }

    void MoveTo(int x, int y);
    /// Moves the pointer to `base` of the shown `window` (keys then go to the
    /// window under it: no window manager runs).
    void MoveTo(Windows::CWindow& window, Objects::SPoint base);
    /// Buttons as X numbers them: 1 left, 3 right, 4 and 5 the wheel.
    void Press(unsigned int button);
    void Release(unsigned int button);
    void Click(unsigned int button);
    /// Clicks the left button `clicks` times in a row at `base` of `window`.
    void ClickAt(Windows::CWindow& window, Objects::SPoint base, int clicks = 1);
    /// Clicks the middle of `button` of `window`.
    void Click(Windows::CWindow& window, Controls::CButton& button);
    /// Presses and releases the key of an X key symbol (X11/keysym.h).
    void Type(unsigned long keysym);
    /// Asks to close `xWindow` (an XID), as a window manager's close button does.
    void RequestClose(unsigned long xWindow);
    void RequestClose(Windows::CWindow& window);
    /// Sends `xWindow` the window manager's message of `protocol` (an atom's
    /// name, "WM_TAKE_FOCUS" say) at no particular time.
    void SendProtocol(unsigned long xWindow, const char* protocol);

    /// The X window (an XID) of the layer's `window`, once the display did
    /// all the layer asked of it; 0 when it has none.
    static unsigned long GetXWindow(const Windows::CWindow& window);
    /// The title the X window of `window` shows.
    std::string GetTitle(Windows::CWindow& window);
    /// What `xWindow` shows at (x, y) against every pixel of `store`.
    SShownDifference CompareShown(unsigned long xWindow, const Windows::CBackingStore& store, int x, int y);
    /// The whole X window of `window` against its backing store.
    SShownDifference CompareShown(Windows::CWindow& window);
    /// The shown override-redirect windows on the root, back to front.
    std::vector<SXWindow> GetOverrideRedirectWindows();
    /// The colour the display shows at a place, as 0xRRGGBB.
    unsigned long GetPixel(int x, int y);

private:
    void Flush();

    _XDisplay* m_Display = nullptr;
    bool m_Ready = false;
};

} // namespace Platform::Testing
