/*
 * Checks the conversions between the framework's whole-number coordinates, whose y runs down from
 * the top, and the desktop's float coordinates, whose y runs up from the bottom. Points flip
 * against the height less one and rectangles against the full height, while flipped views and null
 * references get no flip. The last test chains these steps from view to window to screen and back.
 * It changes the main screen's size, which is shared state, and sets it again before it ends.
 */
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXFlippedClass.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex::GUI::OSXGUIUtils {
namespace {

using namespace Platform::Objects;
using Platform::Views::CView;
using Platform::Windows::CWindow;

CView* CreateFlippedView(const SRect& frame)
{
    // The flipped class derives from CView, which is what makes the cast valid. The caller owns
    // the new view and has to Release it.
    CView* view = static_cast<CView*>(CreateInstance(GetFlippedClass(CView::GetClass())));
    view->InitWithFrame(frame);
    return view;
}

TEST(OSXCoordinates, YFlipsAgainstTheHeightLessOne)
{
    struct SCase
    {
        float height;
        Core::C2DPoint framework;
        SPoint desktop;
    };
    const SCase cases[] = {
        {100, {10, 0}, {10, 99}},    {100, {10, 99}, {10, 0}},
        {100, {-3, 120}, {-3, -21}}, {1, {0, 5}, {0, -5}}, // max(H - 1, 0) is 0
        {0, {0, 5}, {0, -5}},
    };
    for (const SCase& item : cases)
    {
        // A borderless window has no title bar, so the frame's height is exactly item.height.
        CWindow* window = CWindow::Create(Rect(0, 0, 50, item.height), Platform::Windows::BorderlessWindowMask);
        const SPoint desktop = PointToFrame(window, item.framework);
        EXPECT_FLOAT_EQ(item.desktop.x, desktop.x);
        EXPECT_FLOAT_EQ(item.desktop.y, desktop.y) << "height " << item.height << ", y " << item.framework.y;
        EXPECT_EQ(item.framework, PointFromFrame(window, item.desktop));
        Release(window);
    }
    // No reference, no flip.
    EXPECT_EQ(Core::C2DPoint(3, 4), PointFromFrame(nullptr, SPoint{3.9f, 4.2f}));
    EXPECT_FLOAT_EQ(4.0f, PointToFrame(nullptr, Core::C2DPoint(3, 4)).y);
}

TEST(OSXCoordinates, RectanglesOfFlippedAndUnflippedViews)
{
    CView* unflipped = CView::Create(Rect(0, 0, 200, 100));
    CView* flipped = CreateFlippedView(Rect(0, 0, 200, 100));
    // A rectangle's origin moves to its other edge, so its own height is subtracted too: 100 - 0 -
    // 20 = 80.
    ExpectRect(Rect(0, 80, 50, 20), RectToView(unflipped, Core::C2DRectangle(0, 0, 50, 20)));
    ExpectRect(Rect(0, 0, 50, 20), RectToView(flipped, Core::C2DRectangle(0, 0, 50, 20)));
    ExpectRect(Rect(5, 60, 10, 30), RectToView(unflipped, Core::C2DRectangle(5, 10, 10, 30)));
    EXPECT_EQ(Core::C2DRectangle(5, 10, 10, 30), RectFromView(unflipped, Rect(5, 60, 10, 30)));
    // Origins are truncated and sizes rounded: 0.4 and 0.6 become 0, 49.6 becomes 50 and 19.5
    // becomes 20.
    EXPECT_EQ(Core::C2DRectangle(0, 0, 50, 20), RectFromView(flipped, Rect(0.4f, 0.6f, 49.6f, 19.5f)));
    EXPECT_EQ(Core::C2DRectangle(1, 2, 3, 4), RectFromView(nullptr, Rect(1.7f, 2.2f, 3.4f, 4.4f)));
    // The flip comes before the truncation: 100 - 0.5 - 20 = 79.5, which gives 79.
    EXPECT_EQ(Core::C2DRectangle(0, 79, 50, 20), RectFromHeight(100, Rect(0, 0.5f, 50, 20)));
    // Points use the height less one: 100 - 1 - 9 = 90.
    EXPECT_EQ(Core::C2DPoint(7, 90), PointFromView(unflipped, SPoint{7, 9}));
    EXPECT_EQ(Core::C2DPoint(7, 9), PointFromView(flipped, SPoint{7, 9}));
    EXPECT_FLOAT_EQ(9.0f, PointToView(flipped, Core::C2DPoint(7, 9)).y);
    Release(unflipped);
    Release(flipped);

    // The desktop's floats beyond the int range are held at its ends.
    EXPECT_EQ(std::numeric_limits<int>::max(), TruncateToInt(1e20f));
    // Casting such a float straight to int is undefined in C++, so the range has to be tested
    // first. NaN compares false with both limits and needs a result of its own, 0.
    EXPECT_EQ(std::numeric_limits<int>::min(), TruncateToInt(-1e20f));
    EXPECT_EQ(0, TruncateToInt(std::nanf("")));
    EXPECT_EQ(-2, TruncateToInt(-2.7f));
    EXPECT_EQ(50, RoundToInt(49.6f));
}

TEST(OSXCoordinates, PointsTravelBetweenViewsWindowsAndTheScreen)
{
    Platform::Windows::CScreen::SetMainScreenSize(SSize{1000, 800});
    // A titled window whose frame's top-left corner is at (100, 50) of the
    // screen: desktop origin (100, 800 - 1 - 50 - (222 - 1)) = (100, 528).
    CWindow* window = CWindow::Create(Rect(100, 528, 300, 200), Platform::Windows::TitledWindowMask);
    EXPECT_EQ(Core::C2DPoint(100, 50), GetWindowScreenPosition(window));
    CView* view = CView::Create(Rect(10, 20, 40, 30)); // 20 above the content's bottom edge
    window->GetContentView()->AddSubview(view);

    // The view's top-left corner: 22 below the frame's top, then 200 - 20 - 30
    // = 150 below the content's top.
    EXPECT_EQ(Core::C2DPoint(110, 50 + 22 + 150), GetViewScreenPosition(view));
    Core::C2DPoint point(5, 6);
    // The point is rewritten in place: 110 + 5 = 115 and 222 + 6 = 228.
    ViewToScreen(view, point);
    EXPECT_EQ(Core::C2DPoint(115, 50 + 22 + 150 + 6), point);
    EXPECT_EQ(view, ScreenToView(view, point));
    EXPECT_EQ(Core::C2DPoint(5, 6), point);
    Core::C2DPoint inWindow(7, 8);
    // Window points count from the frame's corner, title bar included, so y is 50 + 8 = 58 without
    // the 22.
    WindowToScreen(window, inWindow);
    EXPECT_EQ(Core::C2DPoint(107, 58), inWindow);
    ScreenToWindow(window, inWindow);
    EXPECT_EQ(Core::C2DPoint(7, 8), inWindow);

    CView* loose = CView::Create(Rect(0, 0, 10, 10));
    Core::C2DPoint unchanged(1, 2);
    // The null result tells the caller that the point was left as it was.
    EXPECT_EQ(nullptr, ScreenToView(loose, unchanged)) << "no window";
    EXPECT_EQ(nullptr, ScreenToView(nullptr, unchanged));
    EXPECT_EQ(Core::C2DPoint(1, 2), unchanged);
    EXPECT_EQ(Core::C2DPoint(0, 0), GetViewScreenPosition(nullptr));
    Release(loose);
    Release(view);
    Release(window);
    Platform::Windows::CScreen::SetMainScreenSize(SSize{1920, 1080});
}

} // namespace
} // namespace Orvex::GUI::OSXGUIUtils
