#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/2DSize.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// Views, in framework coordinates (OSXCoordinates.h): a view's position is
// its top-left corner in its superview. Every function takes the view as a
// native object and does nothing (false, null, zero) for null or an object
// that is no view.
// Thread: the GUI thread. Real-time safe: no.

/// The window that shows the view.
Platform::Objects::id GetViewWindow(Platform::Objects::id view);
/// The superview; null for a window's content view.
Platform::Objects::id GetParentView(Platform::Objects::id view);
/// What the view answers to "isOpaque".
bool IsViewOpaque(Platform::Objects::id view);
/// Neither hidden nor under a hidden view.
bool IsViewShown(Platform::Objects::id view);
/// The view is its window's first responder and that window is the key window.
bool ViewHasFocus(Platform::Objects::id view);
/// Makes the view its window's first responder and the window the key window.
void SetViewFocus(Platform::Objects::id view);
/// Leaves the view's window without a first responder.
void ClearWindowFirstResponder(Platform::Objects::id view);
/// Sends "setEnabled:" when the view answers it.
void SetViewEnabled(Platform::Objects::id view, bool enabled);
void SetViewVisible(Platform::Objects::id view, bool visible);
/// Marks the whole view for drawing.
void InvalidateView(Platform::Objects::id view);
/// Marks a rectangle of the view for drawing.
void InvalidateViewRect(Platform::Objects::id view, const Core::C2DRectangle& rectangle);
/// True when "hitTest:" finds a view at the point (view coordinates).
bool ViewHitTest(Platform::Objects::id view, const Core::C2DPoint& point);
/// Moves the view by `offset` (y downwards) and marks it for drawing; nothing
/// for (0, 0).
void MoveView(Platform::Objects::id view, const Core::C2DPoint& offset);
/// Puts the view in front of its siblings.
void BringViewToFront(Platform::Objects::id view);
/// Puts the view directly above `sibling`.
void PlaceViewAbove(Platform::Objects::id view, Platform::Objects::id sibling);
void RemoveViewFromSuperview(Platform::Objects::id view);
/// The frame size, each side rounded.
Core::C2DSize GetViewSize(Platform::Objects::id view);
/// (0, 0) and the view's size.
Core::C2DRectangle GetViewClientRect(Platform::Objects::id view);
/// The view's top-left corner in its superview; (0, 0) for a window's content
/// view.
Core::C2DPoint GetViewPosition(Platform::Objects::id view);
/// Places the view's top-left corner at `position` of its superview; nothing
/// for a window's content view.
void SetViewPosition(Platform::Objects::id view, const Core::C2DPoint& position);
/// Resizes the view keeping its top-left corner where the view lets it (a
/// view that answers YES to "vlmExtShouldNotMoveWhileResize", or does not know
/// it, keeps its bottom-left corner and gets its subviews moved to keep their
/// distance to its top); a window's content view resizes its window instead,
/// keeping the window's top edge.
void SetViewSize(Platform::Objects::id view, const Core::C2DSize& size);
/// Moves the view under `parent`, keeping its position; nothing when `parent`
/// is no view.
void SetViewParent(Platform::Objects::id view, Platform::Objects::id parent);

} // namespace Orvex::GUI::OSXGUIUtils
