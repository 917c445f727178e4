#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/CharString.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// Windows, in framework coordinates (OSXCoordinates.h) unless said otherwise.
// Every function takes the window as a native object and does nothing
// (false, null, zero) for null or an object that is no window.
// Thread: the GUI thread. Real-time safe: no.

bool IsKeyWindow(Platform::Objects::id window);
Platform::Objects::id GetParentWindow(Platform::Objects::id window);
bool IsWindowVisible(Platform::Objects::id window);
/// True when the window's alpha is 1.
bool IsWindowOpaque(Platform::Objects::id window);
void SetWindowAlpha(Platform::Objects::id window, float alpha);
/// Null sets an empty title.
void SetWindowTitle(Platform::Objects::id window, const char* title);
/// Copies the title into `title`; leaves it alone without a window.
void GetWindowTitle(Platform::Objects::id window, Core::CCharString& title);
void MakeKeyWindow(Platform::Objects::id window);
void MakeKeyAndOrderFront(Platform::Objects::id window);
/// Shows (true) or hides (false) the window. Hiding a window that is not
/// shown leaves it alone, key status included: a window whose opening gave a
/// widget the keyboard is still hidden when its creation applies the stored
/// visible flag, and is shown right after.
void ShowWindow(Platform::Objects::id window, bool show);
/// Puts the window at the screen-saver level, in front and key.
void SetWindowTopMost(Platform::Objects::id window);
/// Detaches the window from its parent, then closes it.
void CloseWindow(Platform::Objects::id window);
/// The frame size, each side rounded.
Core::C2DSize GetWindowSize(Platform::Objects::id window);
/// Resizes the frame keeping its top edge.
void SetWindowSize(Platform::Objects::id window, const Core::C2DSize& size);
/// Moves the window by `offset` (y downwards).
void MoveWindow(Platform::Objects::id window, const Core::C2DPoint& offset);
/// Places the window's top-left corner at `position` of the screen.
void SetWindowPosition(Platform::Objects::id window, const Core::C2DPoint& position);
/// The content rectangle: its size rounded, its position truncated and left
/// in the desktop's screen coordinates (bottom-left origin).
Core::C2DRectangle GetWindowContentRect(Platform::Objects::id window);
Core::C2DSize GetWindowContentSize(Platform::Objects::id window);

} // namespace Orvex::GUI::OSXGUIUtils
