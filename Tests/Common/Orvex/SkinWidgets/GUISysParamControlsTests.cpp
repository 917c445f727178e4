/*
 * Checks that a check box and a drop-down list, each bound to one logged parameter, show its value
 * and write it back. In one direction the parameter is set and the state of the native view is
 * read. In the other the view is clicked or an item chosen, and the log must hold a single capture
 * and release with at most one value between them. SCheckBox and SList open the widget in a test
 * window and empty the log, so it starts with the test's own actions.
 */
#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"
#include "Orvex/SkinWidgets/GUISysParamDropDownList.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/PopUpButton.h"

#include "GUIWidgetsTesting.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using GUI::Testing::ClickAt;
using GUI::Testing::CTestWindow;
using GUI::Testing::ViewAs;
using Testing::CLoggedParam;
using Log = std::vector<std::string>;

// The log entry of a value, built with std::to_string as CLoggedParam builds it, so Value(-12) is
// "=-12.000000".
std::string Value(float value)
{
    return "=" + std::to_string(value);
}

// A check box at (10, 10) open in a window over `param`.
struct SCheckBox
{
    // Declared before the box, so the box is destroyed while its window still exists.
    CTestWindow window;
    CGUISysParamCheckBox box;

    explicit SCheckBox(CLoggedParam& param) : box(param)
    {
        box.SetPosition(Core::C2DPoint(10, 10));
        EXPECT_TRUE(box.Create(window.Content()));
        param.TakeLog();
    }
    Platform::Controls::CButton& View() { return *ViewAs<Platform::Controls::CButton>(box); }
};

TEST(GUISysParamCheckBox, IsCheckedWhileThePositionIsAboveOneHalf)
{
    // The range is 0 to 10, so one half is at 5. Exactly 5 is unchecked and 5.01 is checked.
    const struct
    {
        float value;
        bool checked;
    } cases[] = {{0.0f, false}, {5.0f, false}, {5.01f, true}, {10.0f, true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.value);
        CLoggedParam level(0, 10, test.value);
        SCheckBox check(level);
        EXPECT_EQ(test.checked, check.box.IsChecked()) << "shown as soon as it opens";
        EXPECT_EQ(test.checked, check.View().GetState() == Platform::Controls::CButton::OnState);

        // The mirrored value crosses the middle: 5.01 becomes 4.99 and unchecks the box, 0 becomes
        // 10 and checks it, while 5 stays 5 and unchecked.
        level.SetValue(10.0f - test.value);
        EXPECT_EQ(10.0f - test.value > 5.0f, check.box.IsChecked()) << "and follows every change";
    }
}

TEST(GUISysParamCheckBox, AClickIsOneGestureToTheTopOrBottomOfTheRange)
{
    CLoggedParam gain(-12, 12, 12);
    SCheckBox check(gain);
    ASSERT_TRUE(check.box.IsChecked());

    // Two places, so that the second press is no double click.
    ClickAt(check.window, 15, 15);
    // Unchecking writes the bottom of the range, -12, and not 0.
    EXPECT_EQ((Log{"capture", Value(-12), "release"}), gain.TakeLog());
    EXPECT_FALSE(check.box.IsChecked());
    ClickAt(check.window, 20, 20);
    EXPECT_EQ((Log{"capture", Value(12), "release"}), gain.TakeLog());
    EXPECT_TRUE(check.box.IsChecked());

    check.box.GetControl().SetEnabled(false);
    // The gesture still captures and releases, but no value comes between, and the box returns to
    // checked because the gain is still 12.
    check.View().PerformClick();
    EXPECT_EQ((Log{"capture", "release"}), gain.TakeLog()) << "a disabled control changes nothing";
    EXPECT_EQ(12.0f, gain.GetValue());
    EXPECT_TRUE(check.box.IsChecked()) << "and the box shows the value again";
}

const char* const CurveItems[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                  "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};

// A list at (10, 10) open in a window over `param`, with `count` of the curve
// items.
struct SList
{
    CTestWindow window;
    CGUISysParamDropDownList list;

    SList(CLoggedParam& param, int count) : list(param)
    {
        list.SetPosition(Core::C2DPoint(10, 10));
        EXPECT_TRUE(list.Create(window.Content()));
        // Items are added after the list is created, so a test that needs the parameter's item
        // selected calls InvalidateAll afterwards.
        for (int index = 0; index < count; ++index)
            list.AddItem(CurveItems[index]);
        param.TakeLog();
    }
    Platform::Controls::CPopUpButton& View() { return *ViewAs<Platform::Controls::CPopUpButton>(list); }
};

TEST(GUISysParamDropDownList, ShowsTheCurveOfTheParameterOnceInvalidated)
{
    CLoggedParam curve(0, 12, 6, 1);
    SList response(curve, 13);
    EXPECT_NE(6, response.list.GetSelectedItem()) << "adding items does not select the parameter's";

    response.list.InvalidateAll();
    EXPECT_STREQ("Linear", response.View().GetTitleOfSelectedItem());
    // Once the items are there, a change of the parameter selects its item with no further
    // InvalidateAll.
    curve.SetValue(11);
    EXPECT_STREQ("Slow 4", response.View().GetTitleOfSelectedItem());
    EXPECT_TRUE(curve.TakeLog() == Log{Value(11)}) << "showing a value writes nothing";
}

TEST(GUISysParamDropDownList, SelectsTheItemNearestToThePosition)
{
    // int(12 × position + 0.5) for 13 items, int(position + 0.5) for 2.
    const struct
    {
        int count;
        float position;
        int item;
    } cases[] = {{13, 0.5f, 6},   {13, 0.04f, 0}, {13, 0.042f, 1}, {13, 0.0f, 0}, {13, 1.0f, 12},
                 {13, 0.95f, 11}, {2, 0.5f, 1},   {2, 0.49f, 0},   {1, 1.0f, 0}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.count) + " items at " + std::to_string(test.position));
        CLoggedParam position(0, 1, test.position);
        SList list(position, test.count);
        list.list.InvalidateAll();
        EXPECT_EQ(test.item, list.list.GetSelectedItem());
    }

    // Without items there is nothing to select, whatever the position, and the list reports -1.
    CLoggedParam position(0, 1, 0.5f);
    SList empty(position, 0);
    empty.list.InvalidateAll();
    EXPECT_EQ(-1, empty.list.GetSelectedItem());
}

TEST(GUISysParamDropDownList, AChoiceIsOneGestureToTheItemsValue)
{
    CLoggedParam curve(0, 12, 0, 1);
    SList response(curve, 13);
    response.list.InvalidateAll();

    response.View().ChooseItem(6);
    // Item 6 of 13 lies at 6 / 12 of the range 0 to 12, which is the value 6.
    EXPECT_EQ((Log{"capture", Value(6), "release"}), curve.TakeLog()) << "one release only";
    EXPECT_STREQ("Linear", response.View().GetTitleOfSelectedItem());
    response.View().ChooseItem(12);
    EXPECT_EQ((Log{"capture", Value(12), "release"}), curve.TakeLog());
    // Choosing the item already selected is still a gesture, but the value stays 12, so no change
    // is logged.
    response.View().ChooseItem(12);
    EXPECT_EQ((Log{"capture", "release"}), curve.TakeLog());

    response.list.GetControl().SetEnabled(false);
    response.View().ChooseItem(3);
    EXPECT_EQ((Log{"capture", "release"}), curve.TakeLog()) << "a disabled control changes nothing";
    EXPECT_EQ(12.0f, curve.GetValue());
    EXPECT_STREQ("Slow 5", response.View().GetTitleOfSelectedItem()) << "and the list shows the value again";

    // A one-item list has its item at the bottom of the range.
    CLoggedParam level(0, 10, 7);
    // One item leaves no steps to divide the range into, so choosing it moves the level from 7 to
    // 0.
    SList single(level, 1);
    single.View().ChooseItem(0);
    EXPECT_EQ((Log{"capture", Value(0), "release"}), level.TakeLog());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
