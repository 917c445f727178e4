/*
 * Checks when a tooltip appears, with which text, and when it stops, for native widgets, windows
 * and light widgets. The tests move a simulated mouse, advance a test clock by the tooltip delay
 * and run the run loop, then look at the one shared tip window. A tag of -1 marks a tip that is
 * attached to nothing, before Create and after Detach or a failed Create.
 */
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/Widgets/Tooltip.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Tooltips/ToolTipWindow.h"
#include "Platform/Windows/Screen.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::GUI::Widgets {
namespace {

using Platform::Tooltips::CToolTipWindow;
using Platform::Tooltips::InitialToolTipDelay;
using Platform::Windows::CInputSource;
using Testing::CBoxWidget;
using Testing::CTestWidget;
using Testing::CTestWindow;

// A window whose clock stands still until a test lets the mouse rest.
class TooltipTest : public ::testing::Test
{
protected:
    TooltipTest() { Platform::RunLoops::UseTestClock(50.0); }
    // The clock and the tip window are shared by the whole process, so both are put back for the
    // next test.
    ~TooltipTest() override
    {
        CToolTipWindow::Get().Hide();
        Platform::RunLoops::UseSystemClock();
    }

    // Moves the mouse to a framework point of the content and waits there.
    std::string ShownAfterRestAt(int x, int y)
    {
        // The move comes first so that the wait is counted from it. Advancing the clock only makes
        // the tip due; the run loop then has to run for it to appear.
        m_Window.Input().MouseMove(CTestWindow::At(x, y));
        Platform::RunLoops::AdvanceTestClock(InitialToolTipDelay);
        Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
        return CToolTipWindow::Get().IsVisible() ? CToolTipWindow::Get().GetText() : "(none)";
    }
    void MoveAway() { m_Window.Input().MouseMove(CTestWindow::At(199, 149)); }

    CTestWindow m_Window;
};

TEST_F(TooltipTest, ANativeWidgetsTipShowsTheCurrentTextAndDetachingStopsIt)
{
    CTestWidget widget;
    widget.SetPosition(Core::C2DPoint(20, 30));
    widget.SetSize(Core::C2DSize(60, 40));
    ASSERT_TRUE(widget.Create(m_Window.Content()));
    CTooltip tip;
    tip.SetText("Gain");
    EXPECT_EQ(-1, tip.GetTag());
    ASSERT_TRUE(tip.Create(widget));

    // The widget covers x 20 to 79 and y 30 to 69, so (30, 40) lies in it and (100, 40) does not.
    EXPECT_EQ("Gain", ShownAfterRestAt(30, 40));
    MoveAway();
    // Leaving hides the tip at once, with no time passing on the clock.
    EXPECT_FALSE(CToolTipWindow::Get().IsVisible());
    EXPECT_EQ("(none)", ShownAfterRestAt(100, 40)); // right of the widget

    tip.SetText("Frequency");
    EXPECT_EQ("Frequency", ShownAfterRestAt(30, 40));
    MoveAway();

    // The area follows the widget's size.
    widget.SetSize(Core::C2DSize(100, 40));
    // At 100 wide the widget reaches x 119, so the point that missed before is now inside.
    EXPECT_EQ("Frequency", ShownAfterRestAt(100, 40));
    MoveAway();

    tip.Detach();
    EXPECT_EQ(-1, tip.GetTag());
    EXPECT_EQ(0, Platform::Tooltips::GetToolTipCount(widget.View()));
    EXPECT_EQ("(none)", ShownAfterRestAt(30, 40));
    widget.SetSize(Core::C2DSize(60, 40)); // no longer listened to
    EXPECT_EQ(0, Platform::Tooltips::GetToolTipCount(widget.View()));
}

// A borderless framework window.
class CFrameWindow : public CWindow
{
public:
    // Closing here, rather than leaving it to the base destructor, lets virtual calls still reach
    // this class's overrides.
    ~CFrameWindow() override { Close(); }
    Platform::Windows::CWindow* Native() const
    {
        return static_cast<Platform::Windows::CWindow*>(GetNativeHandle());
    }

protected:
    bool OnCreateNative(Platform::Objects::id parent) override
    {
        return CreateNativeWindow(parent, Platform::Windows::CWindow::GetClass(), "CTooltipWindow", BorderlessStyle);
    }
};

TEST_F(TooltipTest, AWindowsTipCoversItsContentWidget)
{
    Platform::Windows::CScreen::SetMainScreenSize(Platform::Objects::SSize{1000, 800});
    CTestWidget content;
    CFrameWindow window;
    window.SetSize(Core::C2DSize(200, 100));
    ASSERT_TRUE(window.Create(window));
    CTooltip tip;
    tip.SetText("Window");
    // The window's first content widget is replaced (and destroyed) below.
    ASSERT_TRUE(tip.Create(static_cast<IWindow&>(window)));

    content.SetSize(Core::C2DSize(200, 100));
    ASSERT_TRUE(content.Create(static_cast<IWindow&>(window)));
    // The second Create moves the same tip from the replaced content widget to the new one.
    ASSERT_TRUE(tip.Create(static_cast<IWindow&>(window)));
    CInputSource input(*window.Native());
    input.MouseMove(Platform::Objects::SPoint{150, 20});
    Platform::RunLoops::AdvanceTestClock(InitialToolTipDelay);
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
    EXPECT_EQ("Window", CToolTipWindow::Get().GetText());
    tip.Detach();
}

TEST_F(TooltipTest, ALightWidgetsTipNeedsAHostAndAnswersOnlyWhereItIsSeenAndHit)
{
    CBoxWidget root(Core::C2DRectangle(0, 0, 200, 150));
    // The parent at (20, 30) cuts its child, at (40, 10) inside it, to x 60..79.
    auto* parent = new CBoxWidget(Core::C2DRectangle(20, 30, 60, 40));
    auto* child = new CBoxWidget(Core::C2DRectangle(40, 10, 60, 20));
    parent->AddChild(*child, true);
    CTooltip tip;
    tip.SetText("Q");

    // The parent is not yet under a root that an adapter opens in a window, so the tip has nothing
    // native to attach to, and the failed call leaves the tag at -1.
    EXPECT_FALSE(tip.Create(*child)); // no host yet
    EXPECT_EQ(-1, tip.GetTag());
    root.AddChild(*parent, true);
    CLightWidgetAdapter adapter{root, false};
    ASSERT_TRUE(adapter.Create(m_Window.Content()));
    ASSERT_TRUE(tip.Create(*child));

    // In the content the child spans x 60 to 119 and y 40 to 59, so both this point and (90, 45)
    // lie in its rectangle, but the parent ends at x 79.
    EXPECT_EQ("Q", ShownAfterRestAt(70, 45));
    MoveAway();
    EXPECT_EQ("(none)", ShownAfterRestAt(90, 45)); // hidden by the parent's edge
    MoveAway();
    // The point is still in the visible part, but the widget now denies the hit.
    child->drawer.hit = false;
    EXPECT_EQ("(none)", ShownAfterRestAt(70, 45));
}

TEST_F(TooltipTest, AWidgetDestroyedBeforeItsTipIsNeverCalledAgain)
{
    auto widget = std::make_unique<CTestWidget>();
    widget->SetSize(Core::C2DSize(60, 40));
    ASSERT_TRUE(widget->Create(m_Window.Content()));
    auto tip = std::make_unique<CTooltip>();
    tip->SetText("Gone");
    ASSERT_TRUE(tip->Create(*widget));
    // The widget goes first, while the tip is still attached; the mouse rest and the Detach that
    // follow must cope with a widget that no longer exists.
    widget.reset();
    EXPECT_EQ("(none)", ShownAfterRestAt(10, 10));
    tip->Detach();
    EXPECT_EQ(-1, tip->GetTag());
    tip.reset();
}

} // namespace
} // namespace Orvex::GUI::Widgets
