/*
 * Checks the drop-down buttons that let a user choose a parameter's value from a pop-up menu of
 * its steps. A test builds a parameter, hosts a button on it through TMenuButton, and calls Pick,
 * which queues a choice, clicks and hands back the menus that were shown. The results are then
 * read from three places: the menu's items, the parameter's value and the parameter's log of
 * captures and edits. Reading the log or the shown menus also empties them, so each check covers
 * just what happened since the last read.
 */
#include "Orvex/SkinWidgets/GUIImageParamDropDownList.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamDropDownList.h"
#include "Platform/Menus/PopUpMenuCell.h"

#include "ClickClock.h"
#include "GUIWidgetsTesting.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Platform::Menus::CPopUpMenuCell;
using Platform::Menus::SShownPopUpMenu;
using Testing::CClickClock;
using Testing::CLog;
using Testing::CLoggedParam;

const Core::C2DSize ListButtonSize(30, 20);

// A menu button at (40, 50), 30 × 20, on a parameter; the image one shows
// one grey image in every state.
template <class W>
struct TMenuButton : Testing::THostedWidget<W>
{
    // The image member is initialised before this body runs, so Setup can already use it. Menus
    // and log entries left from earlier work are dropped here, so a test starts with both records
    // empty.
    explicit TMenuButton(CLoggedParam& param) : Testing::THostedWidget<W>(Core::C2DPoint(40, 50), param)
    {
        // The widget's type selects the Setup overload. The base class depends on W, so its
        // members are reachable only through this->.
        Setup(*this->widget);
        CPopUpMenuCell::TakeShownMenus();
        param.TakeLog();
    }
    ~TMenuButton() { CPopUpMenuCell::TakeShownMenus(); }
    void Setup(CGUIImageParamDropDownList& button)
    {
        // UpdateSize comes after the images because this button takes its size from them, while
        // the invisible one has no image and is given the same 30 × 20 directly.
        for (int state = 0; state < 5; ++state)
            button.GetGraphics().SetImage(state, *image);
        button.GetGraphics().UpdateSize();
    }
    void Setup(CGUIInvisibleParamDropDownList& button) { button.SetSize(ListButtonSize); }
    /// Clicks the button with `choice` queued (-1: dismissed); the menus shown.
    std::vector<SShownPopUpMenu> Pick(int choice)
    {
        // The choice has to be queued before the click, since the menu opens and closes within it.
        // With -1 nothing is queued and the menu ends without a pick.
        if (choice >= 0)
            CPopUpMenuCell::QueueChoice({choice});
        CClickClock::Pause();
        this->Input().MouseMove(this->InWidget(5, 5));
        this->Click(5, 5);
        return CPopUpMenuCell::TakeShownMenus();
    }
    std::vector<std::string> Titles(const SShownPopUpMenu& menu)
    {
        std::vector<std::string> titles;
        for (const auto& item : menu.items)
            titles.push_back(item.title);
        return titles;
    }
    // Gives the index of the first checked item, or -1 when none is checked.
    int Checked(const SShownPopUpMenu& menu)
    {
        for (std::size_t index = 0; index < menu.items.size(); ++index)
            if (menu.items[index].checked)
                return static_cast<int>(index);
        return -1;
    }

    CClickClock clock;
    std::unique_ptr<Graphics::ISharedImage> image = Graphics::Testing::MakeImage(ListButtonSize, 0xFF808080u);
};

template <class W>
class ParamDropDownListTest : public ::testing::Test
{
};

using MenuButtons = ::testing::Types<CGUIImageParamDropDownList, CGUIInvisibleParamDropDownList>;
// Each TYPED_TEST below runs once per button class in MenuButtons; the plain TESTs choose one
// class themselves.
TYPED_TEST_SUITE(ParamDropDownListTest, MenuButtons);

TYPED_TEST(ParamDropDownListTest, ListsTheStepsAndThePickSetsTheValue)
{
    CLoggedParam param(0.0f, 4.0f, 1.0f, 1);
    TMenuButton<TypeParam> button(param);
    const auto shown = button.Pick(3);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((CLog{"0.00 ", "1.00 ", "2.00 ", "3.00 ", "4.00 "}), button.Titles(shown[0]));
    EXPECT_EQ(1, button.Checked(shown[0]));
    // The button starts at x = 40 and is 30 wide, so its right edge is at 70.
    EXPECT_EQ(70.0f, shown[0].frame.origin.x) << "at the top-right corner";
    EXPECT_EQ((CLog{"capture", "=3.000000", "release"}), param.TakeLog());
    EXPECT_EQ(3.0f, param.GetValue());

    // Opening the menu captures the parameter even when no value follows, so a dismissed menu
    // still leaves a capture and a release, with no edit between them.
    button.Pick(-1);
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog()) << "dismissed";
    button.Pick(3);
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog()) << "the checked item again";
}

// The checked item is the value's position times the step count less one, rounded with halves
// going up. For 0.625 and 5 steps that is 0.625 × 4 = 2.5, so item 3; for 0.6 it is 2.4, so item
// 2. Reversed, the list starts at the maximum, so 0.0 with 2 steps is item 1 and the first title
// is 1.00.
TEST(GUIParamDropDownList, ChecksTheNearestStepHalvesUp)
{
    struct SCase
    {
        float value;
        int steps;
        bool reverse;
        int checked;
        std::string first;
    };
    const SCase cases[] = {
        {0.625f, 5, false, 3, "0.00 "},
        {0.6f, 5, false, 2, "0.00 "},
        {0.0f, 2, true, 1, "1.00 "},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.value);
        CLoggedParam param(0.0f, 1.0f, item.value);
        TMenuButton<CGUIInvisibleParamDropDownList> button(param);
        button.widget->GetControl().SetStepsCount(item.steps);
        button.widget->GetControl().SetReverse(item.reverse);
        // The menu is dismissed so that the value under test stays as the case gave it.
        const auto shown = button.Pick(-1);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(static_cast<std::size_t>(item.steps), shown[0].items.size());
        EXPECT_EQ(item.checked, button.Checked(shown[0]));
        EXPECT_EQ(item.first, shown[0].items[0].title);
    }
}

// One step leaves no interval to divide the range by, so the only item stands for position 0 and
// is checked whatever the value. Picking it still moves the value from 5 to 0, although it was the
// checked item.
TEST(GUIParamDropDownList, ASingleStepSetsThePositionZero)
{
    CLoggedParam param(0.0f, 10.0f, 5.0f);
    TMenuButton<CGUIImageParamDropDownList> button(param);
    button.widget->GetControl().SetStepsCount(1);
    const auto shown = button.Pick(0);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(1u, shown[0].items.size());
    EXPECT_EQ(0, button.Checked(shown[0]));
    EXPECT_EQ(0.0f, param.GetValue());
}

TEST(GUIParamDropDownList, AContinuousParameterGetsNoMenu)
{
    CLoggedParam param(0.0f, 1.0f, 0.5f);
    TMenuButton<CGUIImageParamDropDownList> button(param);
    EXPECT_TRUE(button.Pick(0).empty());
    EXPECT_EQ(CLog{}, param.TakeLog());
}

TEST(GUIParamDropDownList, ItemTextsFollowTheParameterWhenTheMenuOpens)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f, 0);
    TMenuButton<CGUIInvisibleParamDropDownList> button(param);
    // The unit and the format change after the button was built, so the titles can match only if
    // they are made when the menu opens.
    param.GetInfo().SetUnit("dB");
    button.widget->GetAction().GetTextViewer().GetConverter().SetContent("[{value}{unit}]");
    const auto shown = button.Pick(-1);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ((CLog{"[0.0dB]", "[1.0dB]"}), button.Titles(shown[0]));
}

TYPED_TEST(ParamDropDownListTest, TheRightButtonAndTheDKeyReset)
{
    CLoggedParam param(0.0f, 4.0f, 3.0f, 1, 1.0f);
    TMenuButton<TypeParam> button(param);
    button.Input().MouseDown(Testing::CInputSource::RightButton, button.InWidget(5, 5));
    button.Input().MouseUp(Testing::CInputSource::RightButton, button.InWidget(5, 5));
    // The reset goes to 1, the last constructor argument, and is wrapped in a capture, unlike the
    // reset by key below, which logs the edit alone.
    EXPECT_EQ((CLog{"capture", "=1.000000", "release"}), param.TakeLog());
    EXPECT_TRUE(CPopUpMenuCell::TakeShownMenus().empty());

    button.widget->SetFocus(true);
    for (const char* key : {"d", "D"})
    {
        // The first key leaves the value at its default, so it is moved back to 3 and the log
        // emptied before each key.
        param.SetValue(3.0f);
        param.TakeLog();
        button.Type(key);
        EXPECT_EQ(CLog{"=1.000000"}, param.TakeLog()) << key;
    }
    button.Type("\r");
    EXPECT_EQ(1u, CPopUpMenuCell::TakeShownMenus().size()) << "Return still reaches the button";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
