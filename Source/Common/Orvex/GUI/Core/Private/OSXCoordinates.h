#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DRectangle.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// Conversions between the framework's coordinates (whole pixels, origin at
// the top-left corner of the reference, y downwards) and the desktop's
// (floats, origin at the bottom-left corner, y upwards, except inside a
// flipped view). Between the two, over a reference of height H, x stays and
//     y' = max(H - 1, 0) - y,
// both ways: in a reference 100 pixels high, framework y 0 is desktop y 99.
// Desktop positions become integers by truncation toward zero and sizes by
// rounding ((int)(v + 0.5)); values beyond the int range are held at its ends
// and a NaN gives 0.
//
// References: a window or a screen for the frame functions (which always
// flip; no reference, no flip), a view for the view functions (no flip inside
// a flipped view or without a view). Screen coordinates have the main
// screen's top-left corner as origin; window coordinates the top-left corner
// of the window's frame, title bar included.
//
// Thread: the GUI thread. Real-time safe: no.

/// Truncation toward zero, held in the int range; 0 for a NaN.
int TruncateToInt(float value);
/// (int)(value + 0.5) computed in double, held in the int range; 0 for a NaN.
int RoundToInt(float value);

Platform::Objects::SPoint PointToFrame(Platform::Objects::id reference, const Core::C2DPoint& point);
Core::C2DPoint PointFromFrame(Platform::Objects::id reference, Platform::Objects::SPoint point);
Platform::Objects::SRect RectToFrame(Platform::Objects::id reference, const Core::C2DRectangle& rectangle);
Platform::Objects::SPoint PointToView(Platform::Objects::id view, const Core::C2DPoint& point);
Core::C2DPoint PointFromView(Platform::Objects::id view, Platform::Objects::SPoint point);
Platform::Objects::SRect RectToView(Platform::Objects::id view, const Core::C2DRectangle& rectangle);
Core::C2DRectangle RectFromView(Platform::Objects::id view, const Platform::Objects::SRect& rectangle);
/// A desktop rectangle of a reference `height` high in framework coordinates.
Core::C2DRectangle RectFromHeight(float height, const Platform::Objects::SRect& rectangle);

/// Window coordinates to screen coordinates, in place.
void WindowToScreen(Platform::Objects::id window, Core::C2DPoint& point);
/// Screen coordinates to window coordinates, in place.
void ScreenToWindow(Platform::Objects::id window, Core::C2DPoint& point);
/// View coordinates to screen coordinates, in place.
void ViewToScreen(Platform::Objects::id view, Core::C2DPoint& point);
/// Screen coordinates to view coordinates, in place; returns the view, or null
/// (the point unchanged) when there is no view or it has no window.
Platform::Objects::id ScreenToView(Platform::Objects::id view, Core::C2DPoint& point);
/// The screen position of the window's top-left corner.
Core::C2DPoint GetWindowScreenPosition(Platform::Objects::id window);
/// The screen position of the view's top-left corner; (0, 0) without a view.
Core::C2DPoint GetViewScreenPosition(Platform::Objects::id view);

} // namespace Orvex::GUI::OSXGUIUtils
