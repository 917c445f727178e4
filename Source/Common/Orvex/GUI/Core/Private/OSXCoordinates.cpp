/*
 * Mirrors y between the framework's top-left pixels and the desktop's bottom-left floats, using
 * the height of a window, screen or view. The frame and view functions fetch that height and hand
 * it to shared flip helpers, or pass the values on unflipped when there is nothing to flip over.
 * The conversions between view, window and screen chain these steps through the window's base
 * coordinates. They rewrite the point in place, so its meaning changes from step to step and the
 * order matters.
 */
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using Platform::Views::CView;
using Platform::Windows::CWindow;

namespace {

// The frame of a window or a screen; false for anything else.
bool GetReferenceFrame(id reference, SRect& frame)
{
    if (const CWindow* window = AsNSWindow(reference))
    {
        frame = window->GetFrame();
        return true;
    }
    if (const Platform::Windows::CScreen* screen = AsNSScreen(reference))
    {
        frame = screen->GetFrame();
        return true;
    }
    return false;
}

// The view when there is one and it is not flipped: its coordinates flip.
CView* AsUnflippedView(id view)
{
    CView* checked = AsNSView(view);
    // Null covers both a missing view and a flipped one, so callers need a single test to skip the
    // flip.
    return checked != nullptr && !checked->IsFlipped() ? checked : nullptr;
}

// max(H - 1, 0) for a reference of height H.
float TopOf(float height)
{
    return std::max(height - 1.0f, 0.0f);
}

SPoint FlipPointTo(float height, const Core::C2DPoint& point)
{
    // The y is cut to a whole pixel although it is returned as a float: in a height of 100.5, y 10
    // gives 89.5 and then 89.
    return SPoint{static_cast<float>(point.x),
                  static_cast<float>(TruncateToInt(TopOf(height) - static_cast<float>(point.y)))};
}

Core::C2DPoint FlipPointFrom(float height, SPoint point)
{
    return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(TopOf(height) - point.y));
}

SRect FlipRectTo(float height, const Core::C2DRectangle& rectangle)
{
    const float top = static_cast<float>(TruncateToInt(TopOf(height) - static_cast<float>(rectangle.y)));
    // The desktop origin is the lowest row, not the top one: in a height of 100, y 10 and height
    // 20 give top 89 and origin 89 - 19 = 70. An empty rectangle keeps its origin at 89.
    return SRect{{static_cast<float>(rectangle.x), top - static_cast<float>(std::max(rectangle.height - 1, 0))},
                 {static_cast<float>(rectangle.width), static_cast<float>(rectangle.height)}};
}

SRect Unflipped(const Core::C2DRectangle& rectangle)
{
    return SRect{{static_cast<float>(rectangle.x), static_cast<float>(rectangle.y)},
                 {static_cast<float>(rectangle.width), static_cast<float>(rectangle.height)}};
}

} // namespace

namespace {

int TruncateDouble(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined behaviour; a NaN would pass through the clamp, hence the test above.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

int TruncateToInt(float value)
{
    return TruncateDouble(static_cast<double>(value));
}

int RoundToInt(float value)
{
    // Halves go up, so 2.5 gives 3; below zero the cut is still toward zero, so -2.7 gives -2.
    return TruncateDouble(static_cast<double>(value) + 0.5);
}

SPoint PointToFrame(id reference, const Core::C2DPoint& point)
{
    SRect frame{};
    if (!GetReferenceFrame(reference, frame))
        return SPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
    return FlipPointTo(frame.size.height, point);
}

Core::C2DPoint PointFromFrame(id reference, SPoint point)
{
    SRect frame{};
    if (!GetReferenceFrame(reference, frame))
        return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(point.y));
    return FlipPointFrom(frame.size.height, point);
}

SRect RectToFrame(id reference, const Core::C2DRectangle& rectangle)
{
    SRect frame{};
    if (!GetReferenceFrame(reference, frame))
        return Unflipped(rectangle);
    return FlipRectTo(frame.size.height, rectangle);
}

SPoint PointToView(id view, const Core::C2DPoint& point)
{
    const CView* unflipped = AsUnflippedView(view);
    if (unflipped == nullptr)
        return SPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
    return FlipPointTo(unflipped->GetFrame().size.height, point);
}

Core::C2DPoint PointFromView(id view, SPoint point)
{
    const CView* unflipped = AsUnflippedView(view);
    if (unflipped == nullptr)
        return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(point.y));
    return FlipPointFrom(unflipped->GetFrame().size.height, point);
}

SRect RectToView(id view, const Core::C2DRectangle& rectangle)
{
    const CView* unflipped = AsUnflippedView(view);
    if (unflipped == nullptr)
        return Unflipped(rectangle);
    return FlipRectTo(unflipped->GetFrame().size.height, rectangle);
}

Core::C2DRectangle RectFromView(id view, const SRect& rectangle)
{
    const CView* unflipped = AsUnflippedView(view);
    if (unflipped != nullptr)
        return RectFromHeight(unflipped->GetFrame().size.height, rectangle);
    return Core::C2DRectangle(TruncateToInt(rectangle.origin.x), TruncateToInt(rectangle.origin.y),
                              RoundToInt(rectangle.size.width), RoundToInt(rectangle.size.height));
}

Core::C2DRectangle RectFromHeight(float height, const SRect& rectangle)
{
    const float bottom = std::max(rectangle.size.height - 1.0f, 0.0f);
    // Reverses FlipRectTo: in a height of 100, a desktop y of 70 with size 20 gives 99 - 70 - 19 =
    // 10.
    return Core::C2DRectangle(TruncateToInt(rectangle.origin.x),
                              TruncateToInt(TopOf(height) - rectangle.origin.y - bottom),
                              RoundToInt(rectangle.size.width), RoundToInt(rectangle.size.height));
}

void WindowToScreen(id window, Core::C2DPoint& point)
{
    const CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    // The first flip uses the window's height, the second the main screen's, whichever screen
    // holds the window, so a point on another screen can come out negative.
    const SPoint onScreen = checked->ConvertBaseToScreen(PointToFrame(window, point));
    point = PointFromFrame(GetMainScreen(), onScreen);
}

void ScreenToWindow(id window, Core::C2DPoint& point)
{
    const CWindow* checked = AsNSWindow(window);
    if (checked == nullptr)
        return;
    const SPoint inBase = checked->ConvertScreenToBase(PointToFrame(GetMainScreen(), point));
    point = PointFromFrame(window, inBase);
}

void ViewToScreen(id view, Core::C2DPoint& point)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr)
        return;
    // A null target view means the window's base coordinates, which is why the next step flips
    // over the window's frame.
    const SPoint inBase = checked->ConvertPointToView(PointToView(view, point), nullptr);
    point = PointFromFrame(checked->GetWindow(), inBase);
    WindowToScreen(checked->GetWindow(), point);
}

id ScreenToView(id view, Core::C2DPoint& point)
{
    CView* checked = AsNSView(view);
    // Both conditions are tested before the point is touched, since ScreenToWindow overwrites it
    // and a null result promises it unchanged.
    if (checked == nullptr || AsNSWindow(checked->GetWindow()) == nullptr)
        return nullptr;
    id window = checked->GetWindow();
    ScreenToWindow(window, point);
    const SPoint inView = checked->ConvertPointFromView(PointToFrame(window, point), nullptr);
    point = PointFromView(view, inView);
    return view;
}

Core::C2DPoint GetWindowScreenPosition(id window)
{
    Core::C2DPoint point;
    WindowToScreen(window, point);
    return point;
}

Core::C2DPoint GetViewScreenPosition(id view)
{
    Core::C2DPoint point;
    ViewToScreen(view, point);
    return point;
}

} // namespace Orvex::GUI::OSXGUIUtils
