#include "Platform/Presenter/Presenter.h"
#include "Platform/Tooltips/ToolTipView.h"
#include "Platform/Tooltips/ToolTipWindow.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/Screen/ScreenUser.h"

// Before Xlib, whose macros would rename names of the test framework.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Tooltips {
namespace {

using Objects::SPoint;
using Objects::SRect;

// How the display shows an X window, read through the test's own connection.
XWindowAttributes AttributesOf(Display* display, unsigned long window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
}

TEST(ToolTipOnScreen, ATipShowsInAWindowOfItsTextBelowRightOfTheMouseAndHidesWithIt)
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    if (presenter == nullptr)
        GTEST_SKIP() << "no X display opens here";
    Testing::CScreenUser reader;
    ASSERT_TRUE(reader.IsReady());
    Views::CView* owner = Views::CView::Create(SRect{{0.0f, 0.0f}, {50.0f, 20.0f}});
    CToolTipWindow& tip = CToolTipWindow::Get();
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;

    tip.Show(owner, 1, "Gain 3 dB", SPoint{300.0f, 500.0f});
    presenter->Sync();
    Windows::CWindow* window = tip.GetScreenWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Windows::BorderlessWindowMask, window->GetStyleMask());
    EXPECT_EQ(Windows::ToolTipWindowLevel, window->GetLevel()) << "above the windows it helps";
    const unsigned long xWindow = presenter->GetXWindow(window->GetWindowNumber());
    ASSERT_NE(0ul, xWindow);
    XWindowAttributes attributes = AttributesOf(reader.GetDisplay(), xWindow);
    EXPECT_EQ(IsViewable, attributes.map_state);
    EXPECT_TRUE(attributes.override_redirect) << "no window manager frames or moves a tip";
    // No window manager runs: the top-left corner is 16 pixels right of and
    // below the mouse, the display counting from its top edge.
    EXPECT_EQ(316, attributes.x);
    EXPECT_EQ(static_cast<int>(screenHeight) - 500 + 16, attributes.y);
    const Windows::CBackingStore& store = window->GetBackingStore();
    ASSERT_EQ(store.GetWidth(), attributes.width);
    ASSERT_EQ(store.GetHeight(), attributes.height);
    EXPECT_GT(attributes.width, 40) << "as wide as the text";
    EXPECT_LT(attributes.height, 30) << "one line";
    const int firstWidth = attributes.width;

    // The display shows the drawn tip: its text in dark pixels on the pale
    // background, within 2 a channel of the store.
    const Testing::SShownDifference shown = reader.CompareShown(xWindow, store, 0, 0);
    EXPECT_EQ(0, shown.wrongChannels) << shown.firstWrong;
    int dark = 0;
    for (int y = 2; y < store.GetHeight(); ++y)
        for (int x = 2; x < store.GetWidth(); ++x)
            dark += (store.GetPixel(x, y) & 0xFFFFFFu) < 0x404040u ? 1 : 0;
    EXPECT_GT(dark, 20) << "the text";
    const std::uint32_t background = store.GetPixel(2, 2);
    EXPECT_EQ(0xFFFFFFu, background >> 8) << "the pale background inside the frame";
    EXPECT_NEAR(0xE0, static_cast<int>(background & 0xFF), 2);

    tip.Hide();
    presenter->Sync();
    EXPECT_EQ(IsUnmapped, AttributesOf(reader.GetDisplay(), xWindow).map_state);

    // The next tip reuses the window, sized to its own text.
    tip.Show(owner, 2, "Frequency of band 3", SPoint{100.0f, 400.0f});
    presenter->Sync();
    EXPECT_EQ(window, tip.GetScreenWindow());
    attributes = AttributesOf(reader.GetDisplay(), xWindow);
    EXPECT_EQ(IsViewable, attributes.map_state);
    EXPECT_EQ(116, attributes.x);
    EXPECT_GT(attributes.width, firstWidth) << "the longer text";
    tip.HideTag(2);
    presenter->Sync();
    EXPECT_EQ(IsUnmapped, AttributesOf(reader.GetDisplay(), xWindow).map_state);
    Objects::Release(owner);
}

} // namespace
} // namespace Platform::Tooltips
