#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// What the framework reads of input: key codes and modifier keys of input
// events, and where the mouse is.
// Thread: the GUI thread. Real-time safe: no.

/// The framework key code (`EKeyCode`) of an input event; `NoKeyCode` for
/// null, for an event that is no key event, and for a key that does not type
/// exactly one character or is a function key without use.
int GetKeyCode(Platform::Objects::id event);

/// Whether the modifier key of `index` (`EModifierKey`) is down in the event's
/// modifier flags; false for null, for an object that is no input event and
/// for any other index.
bool IsModifierKeyDown(int index, Platform::Objects::id event);

/// The mouse position on the main screen, in screen coordinates (top-left
/// origin).
Core::C2DPoint GetMouseScreenPosition();

} // namespace Orvex::GUI::OSXGUIUtils
