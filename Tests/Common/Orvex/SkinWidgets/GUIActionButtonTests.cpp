/*
 * Checks two buttons that run an action, one drawn from images and one invisible. `TButton` hosts
 * either widget over a counting action, and the typed tests put both through the same clicks,
 * drags, keys and enable changes. Runs are read from the counter, the look from the pushable state
 * or from window pixels. Clicks are told apart by a clock that stands still, so a test calls
 * `Pause` where the next press must not join the previous one as a double click.
 */
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/SkinWidgets/GUIImageActionButton.h"
#include "Orvex/SkinWidgets/GUIInvisibleActionButton.h"

#include "ClickClock.h"
#include "FilmStrips.h"
#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CClickClock;
using Testing::FrameColour;

// A command that counts its runs.
struct SCounter : Core::ICommand
{
    void Execute() override { ++runs; }
    int runs = 0;
};

const Core::C2DSize ActionButtonSize(30, 20);

// A counting action, a base so that it exists before the button.
struct SCountedAction
{
    // The action takes the address of the counter, so the counter has to be declared first.
    SCounter counter;
    Objects::CAction action{&counter, false};
};

// An action button at (40, 50) over a counting action; the image button gets
// one plain image per state (`FrameColour(state, 0)`).
template <class W>
struct TButton : SCountedAction, Testing::THostedWidget<W>
{
    TButton() : Testing::THostedWidget<W>(Core::C2DPoint(40, 50), action)
    {
        // The overload is chosen by the widget's type when the template is instantiated.
        Setup(*this->widget);
        this->widget->SetSize(ActionButtonSize);
    }
    void Setup(CGUIImageActionButton& button)
    {
        // `FrameColour` puts state * 50 into the green byte, so the five states give 0, 50, 100,
        // 150 and 200 and a single pixel tells which one is shown.
        for (int state = 0; state < 5; ++state)
        {
            // The images live behind pointers, so a growing vector moves the pointers and leaves
            // the images where they are.
            images.push_back(Testing::MakeFilmStrip(state, 1, ActionButtonSize));
            button.GetGraphics().SetImage(state, *images.back());
        }
        button.GetGraphics().UpdateSize();
    }
    void Setup(CGUIInvisibleActionButton&) {}
    int State() { return this->widget->GetPushableState().GetValue(); }

    std::vector<std::unique_ptr<Graphics::ISharedImage>> images;
};

template <class W>
class ActionButtonTest : public ::testing::Test
{
protected:
    // Declared before the button, so the clock already stands still when the button is created and
    // is released only after the button is gone.
    CClickClock m_Clock;
    TButton<W> m_Button;
};

using ActionButtons = ::testing::Types<CGUIImageActionButton, CGUIInvisibleActionButton>;
TYPED_TEST_SUITE(ActionButtonTest, ActionButtons);

TYPED_TEST(ActionButtonTest, AClickRunsTheActionOnceOnRelease)
{
    auto& button = this->m_Button;
    ASSERT_TRUE(button.created);
    button.Press(5, 5);
    EXPECT_EQ(0, button.counter.runs) << "never while held";
    EXPECT_EQ(PushableWidget::Pushed, button.State());
    button.Release(5, 5);
    EXPECT_EQ(1, button.counter.runs);
    // Only pushed is ruled out: the pointer is still over the button, and which state follows is
    // not the point here.
    EXPECT_NE(PushableWidget::Pushed, button.State());
}

TYPED_TEST(ActionButtonTest, LeavingWhileHeldUnpushesAndComingBackPushesAgain)
{
    auto& button = this->m_Button;
    button.Input().MouseMove(button.InWidget(5, 5));
    button.Press(5, 5);
    // The button is 30 wide, so x 50 is outside it.
    button.DragTo(50, 5);
    EXPECT_FALSE(button.widget->GetPushableState().IsPushed()) << "unpushed from the moment it leaves";
    button.Release(50, 5);
    EXPECT_EQ(0, button.counter.runs) << "released outside";

    // Without this the next press would come at the same clock time as the first and could count
    // as a double click.
    CClickClock::Pause();
    button.Input().MouseMove(button.InWidget(5, 5));
    button.Press(5, 5);
    button.DragTo(50, 5);
    button.DragTo(6, 6);
    EXPECT_EQ(PushableWidget::Pushed, button.State()) << "pushed again on the way back";
    button.Release(6, 6);
    EXPECT_EQ(1, button.counter.runs);
}

TYPED_TEST(ActionButtonTest, ADoubleClickRunsTwiceAndAThirdClickNothing)
{
    auto& button = this->m_Button;
    // No time passes between these three clicks. The second still runs the action, the third does
    // not.
    button.Click(5, 5);
    button.Click(5, 5);
    EXPECT_EQ(2, button.counter.runs);
    EXPECT_NE(PushableWidget::Pushed, button.State());
    button.Click(5, 5);
    EXPECT_EQ(2, button.counter.runs) << "within the double-click interval";
}

TYPED_TEST(ActionButtonTest, ReturnRunsTheActionOtherKeysDoNothing)
{
    auto& button = this->m_Button;
    // Keys go to the widget with the focus. As with the mouse, pressing only pushes the button and
    // letting go runs the action.
    button.widget->SetFocus(true);
    button.Input().KeyDown("\r", "\r");
    EXPECT_EQ(PushableWidget::Pushed, button.State());
    EXPECT_EQ(0, button.counter.runs);
    button.Input().KeyUp("\r", "\r");
    EXPECT_EQ(1, button.counter.runs);
    button.Type(" ");
    button.Type("\x1b");
    button.Type("a");
    EXPECT_EQ(1, button.counter.runs);
}

TYPED_TEST(ActionButtonTest, FollowsTheEnableStateOfTheActionConnected)
{
    auto& button = this->m_Button;
    button.Press(5, 5);
    // Disabling while the mouse is held hides the pushed look but leaves the pushed flag set. The
    // release then neither runs the action nor clears the flag, so enabling again shows the button
    // pushed with no mouse button down.
    button.action.SetEnabled(false);
    EXPECT_FALSE(button.widget->IsEnabled());
    EXPECT_EQ(PushableWidget::Disabled, button.State());
    button.Release(5, 5);
    EXPECT_EQ(0, button.counter.runs);
    EXPECT_TRUE(button.widget->GetPushableState().IsPushed()) << "a disabled release keeps the flag";
    button.action.SetEnabled(true);
    EXPECT_EQ(PushableWidget::Pushed, button.State());

    SCounter other;
    Objects::CAction second(&other, false);
    second.SetEnabled(false);
    // Connecting takes over the enable state of the new action at once: the button was enabled a
    // moment ago and `second` is not.
    button.widget->GetActionConnection().Connect(second);
    EXPECT_FALSE(button.widget->IsEnabled());
    // Toggled off and on, so that a button still listening to the first action would end up
    // enabled.
    button.action.SetEnabled(false);
    button.action.SetEnabled(true);
    EXPECT_FALSE(button.widget->IsEnabled()) << "the first action no longer counts";
    second.SetEnabled(true);
    EXPECT_TRUE(button.widget->IsEnabled());
    CClickClock::Pause();
    button.Click(5, 5);
    EXPECT_EQ(1, other.runs) << "the flag left set: still pushed, released over the button";
    EXPECT_EQ(0, button.counter.runs);
    // `second` and `other` end with this test body, before the fixture's button does, so the
    // button goes back to an action that outlives it.
    button.widget->GetActionConnection().Connect(button.action);
}

TEST(GUIImageActionButton, DrawsTheImageOfItsStateAndThePushedProperty)
{
    CClickClock clock;
    TButton<CGUIImageActionButton> button;
    EXPECT_EQ(ActionButtonSize, button.widget->GetSize());
    // (29, 19) is the last pixel of the 30 x 20 button, so the image covers all of it.
    EXPECT_EQ(FrameColour(PushableWidget::Normal, 0), button.Pixel(29, 19));
    button.Input().MouseMove(button.InWidget(3, 3));
    EXPECT_EQ(FrameColour(PushableWidget::MouseOver, 0), button.Pixel(3, 3));
    button.Press(3, 3);
    EXPECT_EQ(FrameColour(PushableWidget::Pushed, 0), button.Pixel(3, 3));
    button.Release(3, 3);
    button.widget->SetFocus(true);
    // The pointer has to leave first: the focused image is expected only once the mouse is no
    // longer over the button.
    button.Input().MouseMove(button.InWidget(100, 100));
    EXPECT_EQ(FrameColour(PushableWidget::Focused, 0), button.Pixel(3, 3));

    // Setting the flag directly changes the image but runs nothing, which the final count of one
    // confirms.
    button.widget->GetPushableState().SetPushed(true);
    EXPECT_EQ(FrameColour(PushableWidget::Pushed, 0), button.Pixel(3, 3)) << "the published pushed flag";
    button.widget->GetPushableState().SetPushed(false);
    EXPECT_EQ(FrameColour(PushableWidget::Focused, 0), button.Pixel(3, 3));
    button.action.SetEnabled(false);
    EXPECT_EQ(FrameColour(PushableWidget::Disabled, 0), button.Pixel(3, 3));
    EXPECT_EQ(1, button.counter.runs) << "only the click ran it";
}

TEST(GUIImageActionButton, OneImageShowsInEveryStateAndSizesTheButton)
{
    // Counter and action are declared before the button that uses them, so they outlive it.
    SCounter counter;
    Objects::CAction action(&counter, false);
    Testing::THostedWidget<CGUIImageActionButton> button(Core::C2DPoint(10, 10), action);
    const auto image = Graphics::Testing::MakeImage(Core::C2DSize(12, 8), 0xFF2040A0u);
    auto& graphics = button.widget->GetGraphics();
    for (int state = 0; state < 5; ++state)
        graphics.SetImage(state, *image);
    // The valid states are 0 to 4. This image is larger and of another colour, so it would show in
    // the size or the pixels if state 5 were accepted.
    graphics.SetImage(5, *Graphics::Testing::MakeImage(Core::C2DSize(50, 50), 0xFFFF0000u));
    graphics.UpdateSize();
    EXPECT_EQ(Core::C2DSize(12, 8), button.widget->GetSize()) << "a sixth state is ignored";
    button.Press(2, 2);
    EXPECT_EQ(0xFF2040A0u, button.Pixel(2, 2));
    button.Release(2, 2);
    // (11, 7) is the last pixel of the 12 x 8 image, so the button is drawn right to its corner.
    EXPECT_EQ(0xFF2040A0u, button.Pixel(11, 7));
    EXPECT_EQ(1, counter.runs);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
