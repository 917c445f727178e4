#pragma once

#include <string>

namespace Platform::Presenter {

/// One piece of input from the display, for the window numbered `window`.
/// Places are the window content's pixels from its top-left corner, y down.
struct SScreenInput
{
    enum EKind : int
    {
        ButtonDown,
        ButtonUp,
        Motion,
        Wheel,
        KeyDown,
        KeyUp,
        /// A modifier key went down or up: `modifierFlags` are those held now.
        FlagsChanged,
        Enter,
        Leave,
        /// The window has the display's keyboard now.
        FocusGained,
        /// The keyboard went to a window of another program.
        FocusLost,
        /// The person asked to close the window (the window manager's close).
        CloseRequest,
        /// The display lost the window's pixels; it wants them all again.
        Exposed,
        /// The window manager (or the person through it) moved or sized the
        /// window: `x`, `y`, `width`, `height` are its content's place on the
        /// screen (top-left origin, y down) and size.
        Moved,
        /// The window left the display (hidden or destroyed): its input ends.
        Gone,
    };

    EKind kind = Motion;
    int window = 0;
    int x = 0;
    int y = 0;
    /// Moved: the content's size in pixels.
    int width = 0;
    int height = 0;
    /// ButtonDown, ButtonUp, Motion: 0 left, 1 right, 2 middle; -1 none held.
    int button = -1;
    /// Wheel: lines, up positive.
    float wheelLines = 0.0f;
    /// ButtonDown: when the display saw the press, in seconds of the
    /// display's own clock (which wraps every 49.7 days).
    double pressTime = 0.0;
    /// The modifier keys held, as the layer's modifier flags (Events/Event.h).
    unsigned int modifierFlags = 0;
    /// Keys: what the key types with the modifiers and without them (UTF-8);
    /// keys that type nothing give the layer's function-key characters.
    std::string characters;
    std::string charactersIgnoringModifiers;
};

} // namespace Platform::Presenter
