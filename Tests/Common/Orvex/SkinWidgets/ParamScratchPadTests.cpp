/*
 * Checks a pad that edits three parameters at once: dragging moves X and Y, the wheel and the plus
 * and minus keys move Z, and resets act on the three together. Input goes to the hosted pad as
 * mouse, wheel and key events, and the results are read from the parameters' values and their logs
 * of captures, changes and releases. By default 40 pixels or units make up a whole range, and
 * Shift makes a move ten times finer. Dialogs opened from the pad hold Z captured until the pad is
 * deleted.
 */
#include "Orvex/SkinWidgets/ParamScratchPad.h"

#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CInputSource;
using Testing::CLog;
using Testing::CLoggedParam;
using Testing::Option;
using Testing::Shift;

// Three parameters from 0 to 1 (defaults 0.9) at 0.25, on a 100 x 80 pad at (30, 20).
struct SScratchPad
{
    // Only Z can be varied, by its type and maximum; X and Y remain continuous from 0 to 1.
    explicit SScratchPad(int zType = 2, float zMax = 1.0f)
        : x(0.0f, 1.0f, 0.25f, 2, 0.9f), y(0.0f, 1.0f, 0.25f, 2, 0.9f), z(0.0f, zMax, 0.25f, zType, 0.9f),
          hosted(std::make_unique<Testing::THostedWidget<CParamScratchPad>>(Core::C2DPoint(30, 20), x, y, z))
    {
        Pad().SetSize(Core::C2DSize(100, 80));
        // Key events need the focus, and the logs are emptied last so that the set-up leaves no
        // entries.
        Pad().SetFocus(true);
        TakeLogs();
    }
    CParamScratchPad& Pad() { return *hosted->widget; }
    void TakeLogs()
    {
        x.TakeLog();
        y.TakeLog();
        z.TakeLog();
    }
    void RightClick(int px, int py)
    {
        hosted->Input().MouseDown(CInputSource::RightButton, hosted->InWidget(px, py));
        hosted->Input().MouseUp(CInputSource::RightButton, hosted->InWidget(px, py));
    }

    // Declared before the hosted pad, so they are destroyed after it and the pad can still release
    // them while it goes away.
    CLoggedParam x, y, z;
    // Held by pointer so that a test can delete the pad early and then look at the parameters.
    std::unique_ptr<Testing::THostedWidget<CParamScratchPad>> hosted;
};

TEST(CParamScratchPad, DragsFortyPixelsForTheWholeRangeAndTenTimesLessWithShift)
{
    struct SCase
    {
        const char* what;
        unsigned int modifiers;
        float move;
    };
    // 20 of 40 pixels are 0.5 of the range; with Shift it is 20 of 400, or 0.05.
    for (const SCase& item : {SCase{"plain", 0u, 0.5f}, SCase{"fine", Shift, 0.05f}})
    {
        SCOPED_TRACE(item.what);
        SScratchPad pad;
        ASSERT_TRUE(pad.hosted->created);
        pad.hosted->Press(40, 50, item.modifiers);
        // The press captures without changing a value. Reading the log empties it, so the check
        // after the release sees only later entries.
        EXPECT_EQ(CLog{"capture"}, pad.x.TakeLog());
        pad.hosted->DragTo(60, 30, item.modifiers);
        EXPECT_NEAR(0.25f + item.move, pad.x.GetValue(), 1e-6f) << "20 pixels right";
        EXPECT_NEAR(0.25f + item.move, pad.y.GetValue(), 1e-6f) << "20 pixels up";
        pad.hosted->Release(60, 30, item.modifiers);
        for (CLoggedParam* param : {&pad.x, &pad.y})
            EXPECT_EQ("release", param->TakeLog().back());
        EXPECT_TRUE(pad.z.TakeLog().empty()) << "a drag leaves Z alone";
    }
}

TEST(CParamScratchPad, ShiftInTheMiddleOfADragChangesTheScaleWithoutAJump)
{
    SScratchPad pad;
    pad.hosted->Press(10, 40);
    // 4 of 40 pixels add 0.1 to 0.25.
    pad.hosted->DragTo(14, 40);
    EXPECT_NEAR(0.35f, pad.x.GetValue(), 1e-6f);
    // Same place, but now with Shift: the move must be measured anew from here. Rescaling the
    // whole drag from the press would pull the value back.
    pad.hosted->DragTo(14, 40, Shift);
    EXPECT_NEAR(0.35f, pad.x.GetValue(), 1e-6f);
    // 20 pixels at the fine scale add 20 / 400 = 0.05, and the 4 plain pixels after it add 0.1
    // again.
    pad.hosted->DragTo(34, 40, Shift);
    EXPECT_NEAR(0.4f, pad.x.GetValue(), 1e-6f);
    pad.hosted->DragTo(38, 40);
    EXPECT_NEAR(0.5f, pad.x.GetValue(), 1e-6f);
    EXPECT_NEAR(0.25f, pad.y.GetValue(), 1e-6f);
    pad.hosted->Release(38, 40);
}

TEST(CParamScratchPad, AnAxisOfRangeZeroDoesNotFollowDrags)
{
    SScratchPad pad;
    // A range of zero turns the axis off instead of being divided by. Y still follows: 20 of 80
    // pixels add 0.25.
    pad.Pad().SetXPixelRange(0);
    pad.Pad().SetYPixelRange(80);
    pad.hosted->Press(10, 40);
    pad.hosted->DragTo(50, 20);
    pad.hosted->Release(50, 20);
    EXPECT_FLOAT_EQ(0.25f, pad.x.GetValue());
    EXPECT_FLOAT_EQ(0.5f, pad.y.GetValue());
}

TEST(CParamScratchPad, KeysStepOneDisplayStepOrOneOverTheRangeFromKeyDownToKeyUp)
{
    struct SCase
    {
        const char* what;
        const char* key;
        int type; // of all three parameters, from 0 to 4 when integer
        bool reverse;
        float x, y, z;
    };
    // Each parameter starts at 1 in a range of 0 to 4. An integer step is 1 / 4 of the range, so a
    // page of five steps is 1.25 ranges and ends at a limit. A continuous step is 4 / 40 = 0.1 and
    // a page 0.5.
    const SCase cases[] = {
        {"up: Y one step of five", Testing::UpArrow, 1, false, 1.0f, 2.0f, 1.0f},
        {"down", Testing::DownArrow, 1, false, 1.0f, 0.0f, 1.0f},
        {"left: X", Testing::LeftArrow, 1, false, 0.0f, 1.0f, 1.0f},
        {"right", Testing::RightArrow, 1, false, 2.0f, 1.0f, 1.0f},
        {"page up: 1.25, clamped", Testing::PageUp, 1, false, 1.0f, 4.0f, 1.0f},
        {"page down", Testing::PageDown, 1, false, 1.0f, 0.0f, 1.0f},
        {"+: Z", "+", 1, false, 1.0f, 1.0f, 2.0f},
        {"+ reversed still raises", "+", 1, true, 1.0f, 1.0f, 2.0f},
        {"- reversed still lowers", "-", 1, true, 1.0f, 1.0f, 0.0f},
        {"continuous up: 1 / 40", Testing::UpArrow, 2, false, 1.0f, 1.1f, 1.0f},
        {"continuous page down: 5 / 40", Testing::PageDown, 2, false, 1.0f, 0.5f, 1.0f},
        {"another key", "x", 2, false, 1.0f, 1.0f, 1.0f},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam x(0.0f, 4.0f, 1.0f, item.type);
        CLoggedParam y(0.0f, 4.0f, 1.0f, item.type);
        CLoggedParam z(0.0f, 4.0f, 1.0f, item.type);
        Testing::THostedWidget<CParamScratchPad> pad(Core::C2DPoint(30, 20), x, y, z);
        pad.widget->SetSize(Core::C2DSize(100, 80));
        pad.widget->SetFocus(true);
        // Reversed on all three axes; the plus and minus cases show that these keys follow the
        // value and not the direction of the axis.
        for (Controls::CParamControl* control :
             {&pad.widget->GetXControl(), &pad.widget->GetYControl(), &pad.widget->GetZControl()})
            control->SetReverse(item.reverse);
        pad.Input().KeyDown(item.key, item.key);
        EXPECT_NEAR(item.x, x.GetValue(), 1e-5f);
        EXPECT_NEAR(item.y, y.GetValue(), 1e-5f);
        EXPECT_NEAR(item.z, z.GetValue(), 1e-5f);
        pad.Input().KeyUp(item.key, item.key);
        // A key holds its parameter from key down to key up, so nothing may stay captured now.
        EXPECT_FALSE(x.IsCaptured() || y.IsCaptured() || z.IsCaptured());
    }
}

TEST(CParamScratchPad, ResetsAllThreeByRightClickOptionClickAndD)
{
    // A reset by mouse is one captured edit to the default of 0.9, while the key sets the value
    // directly.
    const CLog captured{"capture", "=0.900000", "release"};
    struct SCase
    {
        const char* what;
        CLog log;
    };
    for (const SCase& item : {SCase{"right click", captured}, SCase{"option click", captured},
                              SCase{"d, without capture", CLog{"=0.900000"}}})
    {
        SCOPED_TRACE(item.what);
        SScratchPad pad;
        // The first letter of the description picks the gesture, so rewording a case can change
        // what it tests.
        if (item.what[0] == 'r')
            pad.RightClick(5, 5);
        else if (item.what[0] == 'o')
            pad.hosted->Click(5, 5, Option);
        else
            pad.hosted->Type("d");
        EXPECT_EQ(item.log, pad.x.TakeLog());
        EXPECT_EQ(item.log, pad.y.TakeLog());
        EXPECT_EQ(item.log, pad.z.TakeLog());
    }
}

TEST(CParamScratchPad, TheWheelStepsZOnceACapturedEdit)
{
    struct SCase
    {
        const char* what;
        int type;
        float max;
        float delta;
        unsigned int modifiers;
        CLog log;
    };
    // One wheel unit is 1 / 40 = 0.025, so 0.25 becomes 0.275; fine and downward it is 1 / 400,
    // giving 0.2475. Half a unit, or a range without a second value, still captures and releases
    // but sets nothing. The integer case lands on the whole value 1.
    const SCase cases[] = {
        {"continuous: 1 / 40", 2, 1.0f, 1.0f, 0u, {"capture", "=0.275000", "release"}},
        {"fine", 2, 1.0f, -1.0f, Shift, {"capture", "=0.247500", "release"}},
        {"below one unit", 2, 1.0f, 0.5f, 0u, {"capture", "release"}},
        {"one step of five", 1, 4.0f, 1.0f, 0u, {"capture", "=1.000000", "release"}},
        {"a parameter of a single value stays", 1, 0.0f, 1.0f, 0u, {"capture", "release"}},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        SScratchPad pad(item.type, item.max);
        pad.hosted->Wheel(item.delta, item.modifiers);
        EXPECT_EQ(item.log, pad.z.TakeLog());
        EXPECT_TRUE(pad.x.TakeLog().empty());
        // Fine mode belongs to the single wheel event and must not linger, or the next edit
        // without Shift would be fine too.
        EXPECT_FALSE(pad.Pad().GetZControl().IsFineMode());
    }
}

TEST(CParamScratchPad, ADoubleClickOrEOpensTheDialogOfZOnlyWhenZIsEnabled)
{
    SScratchPad pad;
    pad.Pad().SetZEnabled(false);
    // Two clicks at the same place count as a double click, yet with Z disabled neither they nor
    // the key open a dialog.
    pad.hosted->Click(5, 5);
    pad.hosted->Click(5, 5);
    pad.hosted->Type("e");
    EXPECT_EQ(nullptr, pad.Pad().GetMouseControl().GetFineEditDialog());
    EXPECT_EQ(nullptr, pad.Pad().GetKeyboardControl().GetFineEditDialog());

    // The E key first: an open dialog takes the keyboard from the pad's
    // window, and the mouse still reaches the pad.
    pad.Pad().SetZEnabled(true);
    pad.hosted->Type("E");
    ASSERT_NE(nullptr, pad.Pad().GetKeyboardControl().GetFineEditDialog());
    EXPECT_TRUE(pad.z.IsCaptured()) << "the key up of E leaves the dialog's capture alone";
    EXPECT_FALSE(pad.x.IsCaptured());
    pad.hosted->Click(60, 60); // far enough from the clicks before to count anew
    pad.hosted->Click(60, 60);
    EXPECT_NE(nullptr, pad.Pad().GetMouseControl().GetFineEditDialog());
    EXPECT_TRUE(pad.z.IsCaptured()) << "the open dialogs hold Z";
    // The parameters belong to the fixture and outlive the pad, so the capture can be checked
    // after the deletion.
    pad.hosted.reset();
    EXPECT_FALSE(pad.z.IsCaptured()) << "deleting the pad deletes its dialogs";
}

TEST(CParamScratchPad, PixelRangesReadBackRoundedAndWithinAnInt)
{
    SScratchPad pad;
    EXPECT_EQ(40, pad.Pad().GetXPixelRange());
    pad.Pad().SetYPixelRange(123);
    EXPECT_EQ(123, pad.Pad().GetYPixelRange());
    // The largest range a skin can publish is kept as 2^31 in a float.
    pad.Pad().SetZPixelRange(INT_MAX);
    // A float cannot hold 2^31 - 1 and rounds it up to 2^31, which is one more than an int can
    // take, so reading back has to stop at INT_MAX.
    EXPECT_EQ(INT_MAX, pad.Pad().GetZPixelRange());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
