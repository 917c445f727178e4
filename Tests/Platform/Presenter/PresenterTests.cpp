/*
 * Checks that windows reach the X display with the right place, title and pixels, and that real
 * input comes back to their views. The tests change a window, let the presenter sync, and then
 * read the display over the user's connection or compare it with the window's backing store. In
 * the other direction, synthetic clicks and keys pass through the run loop to the painting views,
 * which record them in g_Received. Window coordinates count y upwards and X counts it downwards,
 * so many expected numbers are flipped by hand.
 */
#include "ScreenFixture.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/ScreenInputPump.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Presenter {
namespace {

using namespace Objects;
using namespace Testing;
using Views::CView;
using Windows::CWindow;

// A titled window whose content (200 × 120) is blue with a small red view.
class CPresenterFixture : public CScreenFixture
{
protected:
    void SetUp() override
    {
        // A skip in the base SetUp returns from that function only, hence the check for a
        // presenter that follows.
        CScreenFixture::SetUp();
        if (m_Presenter == nullptr)
            return;
        m_Window = CreatePaintedWindow(Rect(30, 200, 200, 120), Windows::TitledWindowMask);
        // At 50 wide it takes the second colour, while the content at 200 wide takes the first.
        m_Small = CreatePaintingView(Rect(20, 30, 50, 40));
        m_Window->GetContentView()->AddSubview(m_Small);
        // The content view holds its own reference, so m_Small stays usable for as long as the
        // window lives.
        Release(m_Small);
        CString* title = CString::Create("Presenter \xC3\xA9t\xC3\xA9");
        m_Window->SetTitle(title);
        Release(title);
    }
    void TearDown() override
    {
        // Null after a skipped SetUp, and after a test that freed the window itself.
        if (m_Window != nullptr)
            Release(m_Window);
        CScreenFixture::TearDown();
    }

    void ExpectShowsTheStore()
    {
        // Requests still on their way must reach the display before its pixels are read.
        m_Presenter->Sync();
        ExpectShows(m_Presenter->GetXWindow(m_Window->GetWindowNumber()), m_Window->GetBackingStore(), 0, 0);
    }

    CWindow* m_Window = nullptr;
    CView* m_Small = nullptr;
};

TEST_F(CPresenterFixture, AShownWindowGetsAnXWindowWithItsTitlePlaceAndSize)
{
    // Kept apart from the window, because the number is asked about again after the window is
    // freed.
    const int number = m_Window->GetWindowNumber();
    EXPECT_EQ(0ul, m_Presenter->GetXWindow(number)) << "a hidden window is not on the display";
    m_Window->OrderFront();
    m_Presenter->Sync();
    const Window window = m_Presenter->GetXWindow(number);
    ASSERT_NE(0ul, window);

    Display* display = m_Display;
    XWindowAttributes attributes;
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(IsViewable, attributes.map_state);
    EXPECT_EQ(200, attributes.width);
    EXPECT_EQ(120, attributes.height);
    // No window manager runs: the X window sits where the content is, the
    // layer's screen counted from its bottom edge.
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;
    EXPECT_EQ(30, attributes.x);
    // The content starts at y 200 and is 120 high: on a screen 768 high its top row would be 768 -
    // 200 - 120 = 448.
    EXPECT_EQ(static_cast<int>(screenHeight) - 200 - 120, attributes.y);
    XTextProperty name;
    ASSERT_NE(0, XGetTextProperty(display, window, &name, XInternAtom(display, "_NET_WM_NAME", False)));
    EXPECT_STREQ("Presenter \xC3\xA9t\xC3\xA9", reinterpret_cast<const char*>(name.value));
    XFree(name.value);

    m_Window->SetFrameOrigin(SPoint{40, 210});
    m_Presenter->Sync();
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(40, attributes.x) << "a moved window moves its X window";

    // Hiding only unmaps the X window, so its attributes can still be read; freeing the window
    // below removes it.
    m_Window->OrderOut();
    m_Presenter->Sync();
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(IsUnmapped, attributes.map_state);

    Release(m_Window);
    // Keeps TearDown from releasing the window a second time.
    m_Window = nullptr;
    m_Presenter->Sync();
    EXPECT_EQ(0ul, m_Presenter->GetXWindow(number)) << "a freed window leaves no X window";
}

TEST_F(CPresenterFixture, TheXWindowShowsTheBackingStoreAfterEveryDisplayPass)
{
    m_Window->DisplayIfNeeded();
    m_Window->OrderFront();
    ExpectShowsTheStore();

    // Only the small view is drawn again: the copy must land at its place.
    g_Colors[1] = 0xFF22DD44u;
    m_Small->SetNeedsDisplay(true);
    m_Window->DisplayIfNeeded();
    ExpectShowsTheStore();
    // The bottom left pixel of the small view: base y 30 in a content 120 high is row 89 from the
    // top. The view covers rows 50 to 89, so a copy placed without the flip, at rows 30 to 69,
    // would miss it.
    EXPECT_EQ(0xFF22DD44u, m_Window->GetBackingStore().GetPixel(20, 120 - 30 - 1));
}

TEST_F(CPresenterFixture, WhatATurnOfTheRunLoopMarkedIsShownAtItsEnd)
{
    m_Window->Display();
    m_Window->OrderFront();
    // As input, a timer or a perform would: the view changes and marks itself.
    g_Colors[1] = 0xFF8844AAu;
    m_Small->SetNeedsDisplay(true);
    // Nothing here calls DisplayIfNeeded, so the turn itself has to draw the marked view. The zero
    // timeout means that it does not wait for input.
    RunLoops::CRunLoop::GetCurrent()->RunOnce(RunLoops::DefaultRunLoopMode, 0.0);
    EXPECT_EQ(0xFF8844AAu, m_Window->GetBackingStore().GetPixel(20, 120 - 30 - 1));
    ExpectShowsTheStore();
}

TEST_F(CPresenterFixture, RealClicksKeysAndTheWheelReachTheViewUnderThem)
{
    m_Window->Display();
    m_Window->OrderFront();
    m_Presenter->Sync();
    g_Received.clear();

    // The small view covers base x 20..69, y 30..69: pixels 50..89 from the
    // top. Pixel row 70 is base y 50, so a place taken unflipped shows.
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;
    const int top = static_cast<int>(screenHeight) - 200 - 120;
    // Pixel column 55 is 25 into the window, and row 70 of 120 is base y 50, which gives the
    // "25,50" expected below.
    m_User.MoveTo(30 + 25, top + 70);
    m_User.Click(1);
    m_User.Type(XK_a);
    m_User.Type(XK_Up);
    // X reports a turn of the wheel upwards as button 4; button 3 is the right one.
    m_User.Click(4);
    m_User.Click(3);
    // Two messages from the left click, one from each key, one from the wheel and one from the
    // right press. The view class records no key releases and no right button releases.
    RunUntilReceived(6);
    const std::vector<std::string> expected = {"mouseDown: 25,50",   "mouseUp: 25,50",
                                               "keyDown: a",         "keyDown: \xEF\x9C\x80",
                                               "scrollWheel: 25,50", "rightMouseDown: 25,50"};
    EXPECT_EQ(expected, g_Received);

    // The window manager's close button closes the window.
    m_User.RequestClose(m_Presenter->GetXWindow(m_Window->GetWindowNumber()));
    // The extra reference keeps the window alive through its closing, so IsVisible below and
    // TearDown still have an object to work on.
    Retain(m_Window);
    // At most 50 turns of up to 0.1 seconds, so a close that never arrives ends in a failed check
    // after about five seconds.
    for (int turn = 0; turn < 50 && m_Window->IsVisible(); ++turn)
        RunLoops::CRunLoop::GetCurrent()->RunOnce(RunLoops::DefaultRunLoopMode, 0.1);
    EXPECT_FALSE(m_Window->IsVisible());
    Windows::CScreenInputPump::Pump();
}

} // namespace
} // namespace Platform::Presenter
