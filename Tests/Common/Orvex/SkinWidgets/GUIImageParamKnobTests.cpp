/*
 * Checks that a knob turns drags, wheel turns, keys and its dialogs into captured edits of one
 * parameter, and shows the film strip frame that matches the parameter's position. The number of
 * frames also serves as the number of steps, so it sets how far a wheel unit or an arrow key goes.
 * The parameter's log brackets an edit with a capture and a release; the fixture empties it after
 * setting up, so that a test sees its own gestures alone. The parameter is declared before the
 * knob and so outlives it.
 */
#include "Orvex/SkinWidgets/GUIImageParamKnob.h"

#include "FilmStrips.h"
#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CLog;
using Testing::CLoggedParam;
using Testing::FrameColour;
using Testing::Option;
using Testing::Shift;

const Core::C2DSize KnobFrameSize(20, 10);

// A knob at (30, 100) whose five strips have `frames` frames of 20 × 10.
struct SKnob : Testing::THostedWidget<CGUIImageParamKnob>
{
    SKnob(CLoggedParam& param, int frames) : THostedWidget(Core::C2DPoint(30, 100), param)
    {
        CParamKnobGraphics& graphics = widget->GetGraphics();
        // The count comes before UpdateImages, which gives the knob the size of one frame.
        graphics.SetImagesCount(frames);
        for (int state = 0; state < 5; ++state)
            strips.push_back(Testing::MakeFilmStrip(state, frames, KnobFrameSize));
        for (int state = 0; state < 5; ++state)
            graphics.SetImage(state, *strips[state]);
        graphics.UpdateImages();
        param.TakeLog();
    }
    float Position() { return widget->GetControl().GetPosition(); }
    void Focus() { widget->SetFocus(true); }

    std::vector<std::unique_ptr<Graphics::ISharedImage>> strips;
};

TEST(GUIImageParamKnob, DragsSixtyPixelsForTheWholeRangeAndTenTimesLessWithShift)
{
    struct SCase
    {
        const char* what;
        unsigned int modifiers;
        float value;
    };
    // 60 pixels up are worth the whole range of 1, so 0.25 would reach 1.25 and stops at 1. With
    // Shift they are worth a tenth of it: 0.25 + 0.1 = 0.35.
    for (const SCase& item : {SCase{"plain", 0u, 1.0f}, SCase{"fine", Shift, 0.35f}})
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, 1.0f, 0.25f);
        SKnob knob(param, 101);
        ASSERT_TRUE(knob.created);
        knob.Press(10, 5, item.modifiers);
        EXPECT_EQ(PushableWidget::Pushed, knob.widget->GetPushableState().GetValue());
        knob.DragTo(10, -55, item.modifiers);
        knob.Release(10, -55, item.modifiers);
        EXPECT_NEAR(item.value, param.GetValue(), 1e-6f);
        const CLog log = param.TakeLog();
        // Capture, one value, release: letting go where the drag ended writes no second value.
        ASSERT_EQ(3u, log.size());
        EXPECT_EQ("capture", log.front());
        EXPECT_EQ("release", log.back());
        EXPECT_FALSE(knob.widget->GetPushableState().IsPushed());
    }
}

TEST(GUIImageParamKnob, ShiftInTheMiddleOfADragGoesOnWithoutAJump)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    SKnob knob(param, 101);
    knob.Press(10, 5);
    knob.DragTo(10, -1);
    EXPECT_NEAR(0.1f, param.GetValue(), 1e-6f);
    // The change of modifier comes without movement here and sets a new anchor. From there, 30
    // pixels at 600 to the range add 0.05.
    knob.DragTo(10, -1, Shift);
    EXPECT_NEAR(0.1f, param.GetValue(), 1e-6f) << "pressing Shift moves nothing";
    knob.DragTo(10, -31, Shift);
    EXPECT_NEAR(0.15f, param.GetValue(), 1e-6f);
    // Here the change comes together with a movement, which is measured from the last place, −31:
    // 6 pixels at the plain rate add 0.1. Measured from the press at 5, the 42 pixels would give
    // 42 / 60 = 0.7.
    knob.DragTo(10, -37);
    EXPECT_NEAR(0.25f, param.GetValue(), 1e-6f) << "letting go of Shift anchors again";
    knob.Release(10, -37);
}

TEST(GUIImageParamKnob, ShowsTheFrameOfThePositionFromTheStripOfTheState)
{
    CLoggedParam param(0.0f, 1.0f, 0.5f);
    // 31 frames make 30 intervals: position 0.5 shows frame 15, 1/30 shows frame 1, and 1 shows
    // the last, frame 30.
    SKnob knob(param, 31);
    EXPECT_EQ(31, knob.widget->GetControl().GetStepsCount());
    EXPECT_EQ(Core::C2DSize(20, 10), knob.widget->GetSize());
    EXPECT_EQ(15, knob.widget->GetGraphics().GetFrameIndex());
    EXPECT_EQ(FrameColour(1, 15), knob.Pixel(3, 3));

    param.SetValue(1.0f / 30.0f);
    EXPECT_EQ(FrameColour(1, 1), knob.Pixel(19, 9));
    knob.Input().MouseMove(knob.InWidget(5, 5));
    EXPECT_EQ(FrameColour(3, 1), knob.Pixel(3, 3)) << "the mouse-over strip";
    // The mouse is still over the knob, so this also shows that disabled wins over mouse-over when
    // the strip is chosen.
    knob.widget->SetEnabled(false);
    param.SetValue(1.0f);
    EXPECT_EQ(FrameColour(0, 30), knob.Pixel(3, 3)) << "the disabled strip";
}

TEST(GUIImageParamKnob, TheWheelStepsOnceACapturedEdit)
{
    struct SCase
    {
        const char* what;
        int type;
        float max;
        float delta;
        unsigned int modifiers;
        float value;
        CLog log;
    };
    // Eleven frames make steps of a tenth of the range, and Shift makes them a tenth of that on a
    // continuous parameter. A turn that changes nothing, because half a step truncates to 0 or the
    // value is already at the minimum, still logs a capture and a release.
    const SCase cases[] = {
        {"continuous, one unit", 2, 1.0f, 1.0f, 0u, 0.1f, {"capture", "=0.100000", "release"}},
        {"continuous, fine", 2, 1.0f, 1.0f, Shift, 0.01f, {"capture", "=0.010000", "release"}},
        {"half a unit truncates to nothing", 2, 1.0f, 0.5f, 0u, 0.0f, {"capture", "release"}},
        {"integer, fine refused", 1, 10.0f, 1.0f, Shift, 1.0f, {"capture", "=1.000000", "release"}},
        {"down", 1, 10.0f, -2.0f, 0u, 0.0f, {"capture", "release"}},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, item.max, 0.0f, item.type);
        SKnob knob(param, 11);
        knob.Focus();
        knob.Wheel(item.delta, item.modifiers);
        EXPECT_NEAR(item.value, param.GetValue(), 1e-6f);
        EXPECT_EQ(item.log, param.TakeLog());
        EXPECT_FALSE(knob.widget->GetControl().IsFineMode()) << "the wheel leaves fine mode";
    }
}

TEST(GUIImageParamKnob, AKnobOfOneStepNeitherWheelsNorStepsAway)
{
    // One frame leaves no interval to step over: a step of range / (frames − 1) would divide by 0.
    // The exact comparison below would also fail if the value became not-a-number.
    for (const float delta : {0.5f, 2.0f})
    {
        SCOPED_TRACE(delta);
        CLoggedParam param(0.0f, 1.0f, 0.0f, 1);
        SKnob knob(param, 1);
        knob.Focus();
        knob.Wheel(delta);
        knob.Type(Testing::UpArrow);
        EXPECT_EQ(0.0f, param.GetValue());
        EXPECT_EQ(0, knob.widget->GetGraphics().GetFrameIndex());
    }
}

TEST(GUIImageParamKnob, KeysStepFromKeyDownToKeyUp)
{
    struct SCase
    {
        const char* what;
        const char* key;
        bool reverse;
        float value;
    };
    // From 0.2 a step is 0.1 and a page 0.5, so page down stops at 0. Reversed, the value 0.2 lies
    // at position 0.8; the up arrow raises that to 0.9 and so lowers the value to 0.1, whereas +
    // and - act on the value itself. The resets go to the parameter's default, 0.6.
    const SCase cases[] = {
        {"up arrow", Testing::UpArrow, false, 0.3f},
        {"right arrow", Testing::RightArrow, false, 0.3f},
        {"down arrow", Testing::DownArrow, false, 0.1f},
        {"left arrow", Testing::LeftArrow, false, 0.1f},
        {"page up: five steps", Testing::PageUp, false, 0.7f},
        {"page down", Testing::PageDown, false, 0.0f},
        {"+", "+", false, 0.3f},
        {"-", "-", false, 0.1f},
        {"+ reversed still raises", "+", true, 0.3f},
        {"- reversed still lowers", "-", true, 0.1f},
        {"up arrow reversed follows the position", Testing::UpArrow, true, 0.1f},
        {"d resets", "d", false, 0.6f},
        {"D resets", "D", false, 0.6f},
        {"another key does nothing", "x", false, 0.2f},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, 1.0f, 0.2f, 2, 0.6f);
        SKnob knob(param, 11);
        knob.widget->GetControl().SetReverse(item.reverse);
        knob.Focus();
        knob.Input().KeyDown(item.key, item.key);
        // Checked before the key comes up: the knob steps on key down, and key up ends the edit.
        EXPECT_NEAR(item.value, param.GetValue(), 1e-6f);
        knob.Input().KeyUp(item.key, item.key);
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST(GUIImageParamKnob, OptionClickAndTheRightButtonResetAsOneEdit)
{
    CLoggedParam param(0.0f, 1.0f, 0.9f, 2, 0.5f);
    SKnob knob(param, 101);
    knob.Click(5, 5, Option);
    EXPECT_EQ((CLog{"capture", "=0.500000", "release"}), param.TakeLog());
    EXPECT_FALSE(knob.widget->GetPushableState().IsPushed());

    param.SetValue(0.1f);
    param.TakeLog();
    knob.Input().MouseDown(Testing::CInputSource::RightButton, knob.InWidget(5, 5));
    knob.Input().MouseUp(Testing::CInputSource::RightButton, knob.InWidget(5, 5));
    EXPECT_EQ((CLog{"capture", "=0.500000", "release"}), param.TakeLog());
}

TEST(GUIImageParamKnob, AReleaseWhileDisabledEndsTheEditAndADisabledKnobDoesNothing)
{
    CLoggedParam param(0.0f, 1.0f, 0.2f, 2, 0.6f);
    SKnob knob(param, 101);
    knob.Press(10, 5);
    // Disabling in the middle of a drag stops the values but not the end of the edit; without that
    // release the parameter would stay captured.
    knob.widget->SetEnabled(false);
    knob.DragTo(10, -20);
    knob.Release(10, -20);
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog());
    EXPECT_FALSE(knob.widget->GetPushableState().IsPushed());
    EXPECT_EQ(PushableWidget::Disabled, knob.widget->GetPushableState().GetValue());

    knob.Focus();
    for (const char* key : {Testing::UpArrow, "+", "d", "e"})
        knob.Type(key);
    knob.Wheel(3.0f);
    EXPECT_TRUE(param.TakeLog().empty());
    EXPECT_EQ(nullptr, knob.widget->GetKeyboardControl().GetFineEditDialog());
}

TEST(GUIImageParamKnob, ADoubleClickOrEOpensTheFineEditDialogAndTheKnobOwnsIt)
{
    CLoggedParam param(0.0f, 1.0f, 0.5f);
    // Held by pointer so that the test can delete the knob while the parameter lives on and can be
    // asked about its capture.
    auto knob = std::make_unique<SKnob>(param, 101);
    knob->Click(4, 6);
    knob->Click(4, 6);
    CGUISysParamFineEditDialog* first = knob->widget->GetMouseControl().GetFineEditDialog();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(param.IsCaptured()) << "the open dialog holds the parameter";

    knob->Focus();
    // The key going down opens a dialog that captures the parameter; the key coming up must not
    // end that capture.
    knob->Type("e");
    EXPECT_NE(nullptr, knob->widget->GetKeyboardControl().GetFineEditDialog());
    EXPECT_TRUE(param.IsCaptured()) << "the key's release leaves the new dialog's capture alone";
    knob.reset();
    EXPECT_FALSE(param.IsCaptured()) << "deleting the knob deletes its dialogs, which release";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
