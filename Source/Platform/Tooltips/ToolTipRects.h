#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

namespace Platform::Views {
class CView;
}

namespace Platform::Tooltips {

// Tooltip rectangles of views ("addToolTipRect:owner:userData:" and
// "removeToolTip:"). While the mouse rests inside a rectangle for
// `InitialToolTipDelay` seconds on the run loops' clock (the view must be in
// a window whose input moves the mouse there), the desktop asks the owner for
// the text with "view:stringForToolTip:point:userData:" ("@@:@i{_NSPoint=ff}^v":
// the view, the rectangle's tag, the mouse in the view's coordinates and the
// user data) and shows the string it answers in the tooltip window
// (ToolTipWindow.h); nil shows nothing. Leaving the rectangle hides the tip and
// stops a pending wait. The timer runs on the run loop of the thread that
// added the rectangle, in its default mode.
//
// Thread: the GUI thread. Real-time safe: no.
// Ownership: the view holds what tracks the mouse for a rectangle until the
// rectangle is removed; neither the owner nor the user data is held.

/// Seconds the mouse rests in a rectangle before its tip shows.
constexpr double InitialToolTipDelay = 1.0;

/// Adds a rectangle (in the view's coordinates) and returns its tag, a
/// positive number unique in the process; 0 (nothing added) for a null view or
/// owner.
int AddToolTipRect(Views::CView* view, const Objects::SRect& rect, Objects::id owner, void* userData);
/// Removes the rectangle `tag` of `view`, hiding its tip; nothing for a tag
/// that is not one of the view's.
void RemoveToolTip(Views::CView* view, int tag);
/// The number of rectangles `view` has.
int GetToolTipCount(const Views::CView* view);

} // namespace Platform::Tooltips
