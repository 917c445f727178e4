/*
 * Checks two kinds of parameter control, each in an image and an invisible version: buttons that
 * step a parameter when a click or key ends, and toggle switches that hold it at one end of its
 * range while pressed. Typed tests put both versions through the same gestures and expect the same
 * parameter log. A shared fixture sets the widget up and empties the log. Clicks close together
 * count as a double click, after which a third does nothing, so tests that want separate clicks
 * call CClickClock::Pause in between.
 */
#include "Orvex/SkinWidgets/GUIImageParamButton.h"
#include "Orvex/SkinWidgets/GUIImageParamToggleSwitch.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamButton.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamToggleSwitch.h"

#include "ClickClock.h"
#include "FilmStrips.h"
#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CClickClock;
using Testing::CLog;
using Testing::CLoggedParam;
using Testing::FrameColour;

const Core::C2DSize ButtonFrameSize(20, 10);

// A widget at (40, 50) on a parameter; the image button gets five strips of
// `frames` frames, the image switch one image per state, the invisible ones
// the frame size.
template <class W>
struct TWidget : Testing::THostedWidget<W>
{
    TWidget(CLoggedParam& param, int frames = 2) : Testing::THostedWidget<W>(Core::C2DPoint(40, 50), param)
    {
        // The overload is picked at compile time from the widget's type; the invisible widgets,
        // which take no images, go to the one for their base, CLightWidget.
        Setup(*this->widget, frames);
        param.TakeLog();
    }
    void Setup(CGUIImageParamButton& button, int frames)
    {
        button.GetGraphics().SetImagesCount(frames);
        for (int state = 0; state < 5; ++state)
        {
            images.push_back(Testing::MakeFilmStrip(state, frames, ButtonFrameSize));
            button.GetGraphics().SetImage(state, *images.back());
        }
        button.GetGraphics().UpdateImages();
    }
    void Setup(CGUIImageParamToggleSwitch& toggleSwitch, int)
    {
        for (int state = 0; state < 5; ++state)
        {
            images.push_back(Testing::MakeFilmStrip(state, 1, ButtonFrameSize));
            toggleSwitch.GetGraphics().SetImage(state, *images.back());
        }
        toggleSwitch.GetGraphics().UpdateSize();
    }
    void Setup(GUI::CLightWidget& invisible, int) { invisible.SetSize(ButtonFrameSize); }
    /// A click with the mouse coming onto the widget first, well apart from
    /// the click before.
    void SingleClick()
    {
        CClickClock::Pause();
        this->Input().MouseMove(this->InWidget(5, 5));
        this->Click(5, 5);
    }

    CClickClock clock;
    std::vector<std::unique_ptr<Graphics::ISharedImage>> images;
};

// Typed tests need a fixture class template; it is empty because TWidget does the setting up.
template <class W>
class ParamButtonTest : public ::testing::Test
{
};

using ParamButtons = ::testing::Types<CGUIImageParamButton, CGUIInvisibleParamButton>;
TYPED_TEST_SUITE(ParamButtonTest, ParamButtons);

TYPED_TEST(ParamButtonTest, ClicksStepThroughTheValuesAndLoopOrStay)
{
    struct SCase
    {
        const char* what;
        int type;
        float max;
        float value;
        bool loop;
        std::vector<float> values;
    };
    // With loop, the click after the last step goes back to 0; without it, the value stays at the
    // last step. A value between steps is rounded before the step is added: 1.4 becomes 1 and then
    // 2, 1.5 becomes 2 and then 3.
    const SCase cases[] = {
        {"integer, loop", 1, 4.0f, 0.0f, true, {1, 2, 3, 4, 0, 1}},
        {"integer, no loop", 1, 4.0f, 0.0f, false, {1, 2, 3, 4, 4, 4}},
        {"on/off, loop", 0, 1.0f, 0.0f, true, {1, 0, 1}},
        {"on/off, no loop", 0, 1.0f, 0.0f, false, {1, 1, 1}},
        {"between steps rounds first", 2, 4.0f, 1.4f, true, {2}},
        {"between steps, halves up", 2, 4.0f, 1.5f, true, {3}},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, item.max, item.value, item.type);
        TWidget<TypeParam> button(param, 5);
        // Set here because the invisible button has no frames to take a count from; in the on/off
        // cases it also replaces the image button's five.
        button.widget->GetControl().SetStepsCount(item.type == 0 ? 2 : 5);
        button.widget->SetLoop(item.loop);
        std::vector<float> values;
        for (std::size_t click = 0; click < item.values.size(); ++click)
        {
            button.SingleClick();
            values.push_back(param.GetValue());
        }
        EXPECT_EQ(item.values, values);
    }
}

TYPED_TEST(ParamButtonTest, AClickIsOneCapturedStepOnRelease)
{
    CLoggedParam param(0.0f, 4.0f, 0.0f, 1);
    TWidget<TypeParam> button(param, 5);
    button.widget->GetControl().SetStepsCount(5);
    button.Input().MouseMove(button.InWidget(5, 5));
    button.Press(5, 5);
    EXPECT_EQ(CLog{"capture"}, param.TakeLog());
    EXPECT_EQ(PushableWidget::Pushed, button.widget->GetPushableState().GetValue());
    button.Release(5, 5);
    EXPECT_EQ((CLog{"=1.000000", "release"}), param.TakeLog());

    CClickClock::Pause();
    button.Press(5, 5);
    // The button is 20 wide, so x = 60 is off it. Leaving closes the edit without a value, and
    // returning with the mouse button still down opens a new one; the step is written when the
    // release happens on the button.
    button.DragTo(60, 5);
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog()) << "released when the mouse leaves";
    button.DragTo(6, 6);
    EXPECT_EQ(CLog{"capture"}, param.TakeLog()) << "captured again on the way back";
    button.Release(6, 6);
    EXPECT_EQ((CLog{"=2.000000", "release"}), param.TakeLog());

    CClickClock::Pause();
    button.Press(5, 5);
    button.DragTo(60, 5);
    button.Release(60, 5);
    EXPECT_EQ(2.0f, param.GetValue()) << "released outside: no step";
}

TYPED_TEST(ParamButtonTest, ADoubleClickStepsTwiceAThirdClickNothing)
{
    CLoggedParam param(0.0f, 4.0f, 0.0f, 1);
    TWidget<TypeParam> button(param, 5);
    button.widget->GetControl().SetStepsCount(5);
    // There is no pause here: the second click counts as a double click and still steps, from 1 to
    // 2, but the third in the row is swallowed.
    button.Click(5, 5);
    button.Click(5, 5);
    EXPECT_EQ(2.0f, param.GetValue());
    EXPECT_FALSE(button.widget->GetPushableState().IsPushed());
    button.Click(5, 5);
    EXPECT_EQ(2.0f, param.GetValue());
}

TYPED_TEST(ParamButtonTest, ResetsWithOptionTheRightButtonAndTheDKey)
{
    CLoggedParam param(0.0f, 4.0f, 3.0f, 1, 1.0f);
    TWidget<TypeParam> button(param, 5);
    // The Option reset is complete on the press, capture and release included, and leaves the
    // button unpushed, so the mouse release that follows has nothing to close.
    button.Press(5, 5, Testing::Option);
    EXPECT_EQ((CLog{"capture", "=1.000000", "release"}), param.TakeLog());
    EXPECT_FALSE(button.widget->GetPushableState().IsPushed());
    button.Release(5, 5, Testing::Option);
    EXPECT_EQ(CLog{}, param.TakeLog()) << "nothing pushed, nothing released";

    param.SetValue(3.0f);
    param.TakeLog();
    CClickClock::Pause();
    // With the right button the default is written on the way down, but the capture lasts until
    // the button comes up.
    button.Input().MouseDown(Testing::CInputSource::RightButton, button.InWidget(5, 5));
    EXPECT_EQ((CLog{"capture", "=1.000000"}), param.TakeLog());
    button.Input().MouseUp(Testing::CInputSource::RightButton, button.InWidget(5, 5));
    EXPECT_EQ(CLog{"release"}, param.TakeLog());

    param.SetValue(3.0f);
    param.TakeLog();
    button.widget->SetFocus(true);
    // Unlike the knob, which resets on both cases of the key, the button takes the lower-case one
    // alone.
    button.Type("D");
    EXPECT_EQ(CLog{}, param.TakeLog()) << "upper case does nothing";
    button.Type("d");
    EXPECT_EQ(CLog{"=1.000000"}, param.TakeLog()) << "without capture";
}

TYPED_TEST(ParamButtonTest, ReturnArrowsAndPageKeysStepForwardOnKeyUp)
{
    CLoggedParam param(0.0f, 10.0f, 0.0f, 1);
    TWidget<TypeParam> button(param, 11);
    button.widget->GetControl().SetStepsCount(11);
    button.widget->SetFocus(true);
    button.Input().KeyDown("\r", "\r");
    EXPECT_EQ(CLog{"capture"}, param.TakeLog());
    // The step is written on key up, where a knob writes it on key down.
    button.Input().KeyUp("\r", "\r");
    EXPECT_EQ((CLog{"=1.000000", "release"}), param.TakeLog());
    // The down, left and page down keys step forward too: from 1, six keys give 7. Space and
    // Escape change nothing.
    for (const char* key : {Testing::UpArrow, Testing::DownArrow, Testing::LeftArrow, Testing::RightArrow,
                            Testing::PageUp, Testing::PageDown})
        button.Type(key);
    EXPECT_EQ(7.0f, param.GetValue());
    button.Type(" ");
    button.Type("\x1b");
    EXPECT_EQ(7.0f, param.GetValue());
}

TEST(GUIInvisibleParamButton, AContinuousDisplayCapturesAndReleasesOnly)
{
    CLoggedParam param(0.0f, 1.0f, 0.3f);
    // No step count is set, so a click on this continuous parameter has no next step to go to: the
    // edit opens and closes without a value.
    TWidget<CGUIInvisibleParamButton> button(param);
    button.SingleClick();
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog());
}

TEST(GUIImageParamButton, ShowsTheFrameOfItsStepAndShiftStepsFinely)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    // The steps come from the frame count, without a call to SetStepsCount: two frames give a step
    // of 1, and the eleven further down a step of 0.1, of which Shift takes a tenth, 0.01.
    TWidget<CGUIImageParamButton> button(param, 2);
    EXPECT_EQ(ButtonFrameSize, button.widget->GetSize());
    EXPECT_EQ(FrameColour(PushableWidget::Normal, 0), button.Pixel(3, 3));
    button.SingleClick();
    EXPECT_EQ(1.0f, param.GetValue()) << "two frames on a continuous parameter: minimum and maximum";
    EXPECT_EQ(FrameColour(PushableWidget::MouseOver, 1), button.Pixel(3, 3));

    CLoggedParam fine(0.0f, 1.0f, 0.0f);
    TWidget<CGUIImageParamButton> fineButton(fine, 11);
    fineButton.Input().MouseMove(fineButton.InWidget(5, 5));
    fineButton.Press(5, 5, Testing::Shift);
    fineButton.Release(5, 5, Testing::Shift);
    EXPECT_NEAR(0.01f, fine.GetValue(), 1e-6f) << "a tenth of a step";
}

template <class W>
class ToggleSwitchTest : public ::testing::Test
{
};

using ToggleSwitches = ::testing::Types<CGUIImageParamToggleSwitch, CGUIInvisibleParamToggleSwitch>;
TYPED_TEST_SUITE(ToggleSwitchTest, ToggleSwitches);

TYPED_TEST(ToggleSwitchTest, IsAtTheEndWhileHeldAndAtTheStartAfter)
{
    for (const bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse);
        // Starting at 0.5, neither end, means that both ends have to be written to be seen.
        CLoggedParam param(0.0f, 1.0f, 0.5f);
        TWidget<TypeParam> toggle(param);
        toggle.widget->GetControl().SetReverse(reverse);
        // Held means position 1, which on a reversed control is the value 0.
        const float held = reverse ? 0.0f : 1.0f;
        toggle.Input().MouseMove(toggle.InWidget(5, 5));
        toggle.Press(5, 5);
        EXPECT_EQ(held, param.GetValue());
        EXPECT_EQ(PushableWidget::Pushed, toggle.widget->GetPushableState().GetValue());
        toggle.DragTo(60, 5);
        EXPECT_EQ(1.0f - held, param.GetValue()) << "off when the mouse leaves";
        toggle.DragTo(6, 6);
        EXPECT_EQ(held, param.GetValue()) << "on again when it comes back";
        toggle.Release(6, 6);
        EXPECT_EQ(1.0f - held, param.GetValue());
        const std::string on = "=" + std::to_string(held);
        const std::string off = "=" + std::to_string(1.0f - held);
        // Leaving and coming back makes two full edits, and each writes its off value before it
        // releases.
        EXPECT_EQ((CLog{"capture", on, off, "release", "capture", on, off, "release"}), param.TakeLog());
    }
}

TYPED_TEST(ToggleSwitchTest, KeysHoldItOtherGesturesDoNothing)
{
    // The default of 0.5 differs from both values the switch writes, so a reset by the gestures at
    // the end would show.
    CLoggedParam param(0.0f, 1.0f, 0.0f, 2, 0.5f);
    TWidget<TypeParam> toggle(param);
    toggle.widget->SetFocus(true);
    // A key holds the switch as the mouse does: 1 from key down until key up, then 0, page down
    // included.
    for (const char* key : {"\r", Testing::UpArrow, Testing::PageDown})
    {
        toggle.Input().KeyDown(key, key);
        EXPECT_EQ(1.0f, param.GetValue());
        toggle.Input().KeyUp(key, key);
        EXPECT_EQ(0.0f, param.GetValue());
    }
    param.TakeLog();
    toggle.Type("d");
    toggle.Type(" ");
    toggle.Input().MouseDown(Testing::CInputSource::RightButton, toggle.InWidget(5, 5));
    toggle.Input().MouseUp(Testing::CInputSource::RightButton, toggle.InWidget(5, 5));
    EXPECT_EQ(CLog{}, param.TakeLog());
}

TEST(GUIImageParamToggleSwitch, ShowsThePushedImageWhileHeld)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    TWidget<CGUIImageParamToggleSwitch> toggle(param);
    EXPECT_EQ(ButtonFrameSize, toggle.widget->GetSize());
    toggle.Input().MouseMove(toggle.InWidget(5, 5));
    // The strips have a single frame, so the frame stays 0 and the state alone changes the
    // picture.
    EXPECT_EQ(FrameColour(PushableWidget::MouseOver, 0), toggle.Pixel(5, 5));
    toggle.Press(5, 5);
    EXPECT_EQ(FrameColour(PushableWidget::Pushed, 0), toggle.Pixel(19, 9));
    toggle.Release(5, 5);
    EXPECT_EQ(FrameColour(PushableWidget::MouseOver, 0), toggle.Pixel(5, 5));
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
