#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Presenter/ScreenInput.h"

#include <functional>

namespace Platform::Windows {

/// Hands the input that the display holds (Presenter/Presenter.h) to the
/// layer's windows as a person's input (InputSource.h): presses, releases,
/// moves and drags, the wheel and keys go to the window they happened in,
/// in its base coordinates; entering and leaving move the mouse there; the
/// display's keyboard arriving at a window makes the window a click would
/// make key the key window (CWindow::TakeDesktopFocus), and leaving for
/// another program leaves no window key; the display's close request closes it,
/// a window whose pixels the display lost is drawn again, and one the window
/// manager moved takes its new frame. Presses and releases keep their runs of
/// clicks per window; a press anywhere else (another window, a menu holding
/// the pointer, a window a modal run blocks) ends a window's run. While a
/// window runs modally (Application.h) and is shown, pointer, key and close
/// input reaches only it, its child windows and the windows above the normal
/// level; a close request for another window is kept, and that window closes
/// once no modal run is on any more.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: holds each shown window's input source (no reference to the
/// window) until the window leaves the display.
class CScreenInputPump
{
public:
    /// Delivers every input waiting on the display, without waiting for more,
    /// closes a window whose close request waited for a modal run to end, then
    /// draws what is marked in the shown windows (the run loop calls it
    /// at the end of every turn); answers how many inputs were delivered. 0
    /// without a display.
    static int Pump();

    /// Receives captured input: the input as the display gave it and its
    /// place on the layer's screen (bottom-left origin, y upwards).
    using FCapture = std::function<void(const Presenter::SScreenInput& input, Objects::SPoint screenLocation)>;
    /// While a capture is set, presses, releases, moves, the wheel and keys
    /// go to it instead of the windows (a tracked pop-up menu takes them all);
    /// the rest (focus, close requests, exposures) goes on as before. An
    /// empty capture ends it.
    static void SetCapture(FCapture capture);
};

} // namespace Platform::Windows
