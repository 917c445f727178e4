/*
 * Checks a pad that turns the pointer's position into two parameters without a button being held.
 * Each test moves the pointer in the pad's own coordinates through MoveTo and then reads the
 * values and logs of X and Y. The position is divided by the last pixel's index, and Y runs
 * upwards, so the top row is 1 and the bottom row 0.
 */
#include "Orvex/SkinWidgets/GUIParamMouseCoordinates.h"

#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CLoggedParam;

// A 101 x 51 pad at (20, 30) over X and Y parameters from 0 to 1 at 0.3.
struct SMouseCoordinatesPad : Testing::THostedWidget<CGUIParamMouseCoordinates>
{
    // With 101 × 51 pixels the last indices are 100 and 50, which keeps the expected values round:
    // (10, 10) gives x = 10 / 100 = 0.1 and y = 1 - 10 / 50 = 0.8.
    SMouseCoordinatesPad(CLoggedParam& x, CLoggedParam& y) : THostedWidget(Core::C2DPoint(20, 30), x, y)
    {
        widget->SetSize(Core::C2DSize(101, 51));
    }
    void MoveTo(int x, int y) { Input().MouseMove(InWidget(x, y)); }
};

TEST(GUIParamMouseCoordinates, TheParametersFollowThePointerFromCornerToCornerUncaptured)
{
    CLoggedParam x(0.0f, 1.0f, 0.3f);
    CLoggedParam y(0.0f, 1.0f, 0.3f);
    SMouseCoordinatesPad pad(x, y);
    ASSERT_TRUE(pad.created);
    pad.MoveTo(60, 40); // enters the pad
    pad.MoveTo(60, 40);
    x.TakeLog();
    y.TakeLog();

    struct SCase
    {
        int px, py;
        float x, y;
    };
    for (const SCase& item : {SCase{0, 0, 0.0f, 1.0f}, SCase{100, 50, 1.0f, 0.0f}, SCase{50, 25, 0.5f, 0.5f}})
    {
        pad.MoveTo(item.px, item.py);
        EXPECT_FLOAT_EQ(item.x, x.GetValue()) << item.px << ", " << item.py;
        EXPECT_FLOAT_EQ(item.y, y.GetValue()) << item.px << ", " << item.py;
    }
    // TakeLog also empties both logs, so the emptiness checks further down cover only the drag and
    // the moves outside.
    for (CLoggedParam* param : {&x, &y})
        for (const std::string& entry : param->TakeLog())
            EXPECT_EQ('=', entry.front()) << "set as plain edits, never captured";

    // Drags and moves outside the pad set nothing; moving on inside follows again.
    pad.Press(10, 10);
    pad.DragTo(20, 20);
    pad.Release(20, 20);
    // Column 101 is one past the last column, and row -1 is one above the first.
    pad.MoveTo(101, 10);
    pad.MoveTo(10, -1);
    EXPECT_TRUE(x.TakeLog().empty());
    EXPECT_TRUE(y.TakeLog().empty());
    pad.MoveTo(10, 20);
    pad.MoveTo(10, 10);
    EXPECT_FLOAT_EQ(0.1f, x.GetValue());
    EXPECT_FLOAT_EQ(0.8f, y.GetValue());
}

TEST(GUIParamMouseCoordinates, AnAxisOfOnePixelOrADisabledControlIsLeftAlone)
{
    CLoggedParam x(0.0f, 1.0f, 0.3f);
    CLoggedParam y(0.0f, 1.0f, 0.3f);
    SMouseCoordinatesPad pad(x, y);
    // A width of 1 makes the last index 0, so X has no range to divide by and keeps 0.3, while Y
    // still follows.
    pad.widget->SetSize(Core::C2DSize(1, 51));
    pad.MoveTo(0, 10);
    pad.MoveTo(0, 0);
    EXPECT_FLOAT_EQ(0.3f, x.GetValue());
    EXPECT_FLOAT_EQ(1.0f, y.GetValue());

    pad.widget->SetSize(Core::C2DSize(101, 51));
    pad.widget->GetYControl().SetEnabled(false);
    // The bottom row would set Y to 0; it keeps the 1 from the earlier move because its control is
    // disabled.
    pad.MoveTo(100, 50);
    EXPECT_FLOAT_EQ(1.0f, x.GetValue());
    EXPECT_FLOAT_EQ(1.0f, y.GetValue());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
