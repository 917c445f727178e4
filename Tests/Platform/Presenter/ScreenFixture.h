#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Windows/Window.h"
#include "Support/Screen/RunUntil.h"
#include "Support/Screen/ScreenUser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Views {
class CView;
}

// Windows on the virtual X server the presenter's tests run on
// (scripts/xvfb-test), and what their views were sent.
namespace Platform::Presenter::Testing {

/// The colours the test views paint their bounds with: views wider than 100
/// the first, the others the second.
extern std::uint32_t g_Colors[2];
/// What the test views were sent: the message and where in the window, or
/// the characters typed, or the modifier flags.
extern std::vector<std::string> g_Received;
/// The click counts of the presses of the left button the test views were
/// sent, in order.
extern std::vector<int> g_ClickCounts;

/// A view that paints its bounds and records the input it is sent.
/// Ownership: the caller gets one reference.
Views::CView* CreatePaintingView(const Objects::SRect& frame);
/// A window of `styleMask` whose content (`contentRect`) is one painting
/// view. Ownership: the caller gets one reference.
Windows::CWindow* CreatePaintedWindow(const Objects::SRect& contentRect, unsigned int styleMask);
/// The top row of a content rectangle on the display (y down).
int ScreenTop(const Objects::SRect& contentRect);
/// Runs the run loop, which waits for the display's input and hands it on,
/// until `count` messages arrived or five seconds passed.
void RunUntilReceived(std::size_t count);

/// The shared presenter (the test skips without one) and a person at the
/// display, who also acts as the window manager; m_Display is the person's
/// connection, for what a test reads of the display itself.
class CScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    /// Every pixel of `store` is shown at (x, y) of the X window `window`
    /// within 2 a channel.
    void ExpectShows(unsigned long window, const Windows::CBackingStore& store, int x, int y);

    Platform::Testing::CScreenUser m_User;
    CPresenter* m_Presenter = nullptr;
    _XDisplay* m_Display = nullptr;
};

} // namespace Platform::Presenter::Testing
