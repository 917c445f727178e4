#pragma once

#include "Platform/Presenter/KeyboardInput.h"
#include "Platform/Presenter/ScreenInput.h"

#include <X11/Xlib.h>

namespace Platform::Presenter {

/// Turns the X events of a window's pointer, wheel, keys, crossings,
/// exposure and the window manager's close request into the layer's
/// SScreenInput; moves, sizes and the keyboard focus are the presenter's own
/// to read, as only it knows where it placed its windows and which of them
/// has the keyboard. Control with a key that types a character becomes
/// Command with that key, as on this desktop Control is the key of the
/// shortcuts; pointer events keep Control (Control-click).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns the keyboard input (CKeyboardInput) of its display.
class CEventTranslator
{
public:
    CEventTranslator(Display* display, Atom deleteWindow);

    /// Fills `input` for the window numbered `number` from `event`; false for
    /// an event that is no input of the layer's.
    bool Translate(const XEvent& event, int number, SScreenInput& input) const;

private:
    CKeyboardInput m_Keyboard;
    Atom m_DeleteWindow;
};

} // namespace Platform::Presenter
