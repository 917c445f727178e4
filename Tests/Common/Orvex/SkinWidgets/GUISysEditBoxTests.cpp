/*
 * Checks two native edit boxes, one for a number with its unit and one for a string, by clicking
 * and typing in a real test window. They differ in when they write: the number is parsed and set
 * once, when the edit ends, while the string is written at each keystroke and again at the end.
 * Both capture their object when typing begins and release it when Return or a loss of focus ends
 * the edit. The logs of the parameter and the string show this order.
 */
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"
#include "Platform/Controls/TextField.h"

#include "GUIWidgetsTesting.h"
#include "LoggedString.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using GUI::Testing::ClickAt;
using GUI::Testing::CTestWindow;
using GUI::Testing::TypeKeys;
using GUI::Testing::ViewAs;
using Platform::Controls::CTextField;
using Testing::CLoggedParam;
using Testing::CLoggedString;

constexpr unsigned int Command = Platform::Events::CommandKeyMask;

// Each character of `text` as a key of its own.
std::vector<std::string> Keys(const std::string& text)
{
    std::vector<std::string> keys;
    for (char c : text)
        keys.emplace_back(1, c);
    return keys;
}

// A box at (10, 10), 120 × 23, open in a window, over a gain of 0 to 24 dB
// at 6.
struct SParamBox
{
    CTestWindow window;
    CLoggedParam gain{0, 24, 6};
    CGUISysParamTextEditBox box{gain};

    SParamBox()
    {
        gain.GetInfo().SetUnit("dB");
        box.SetPosition(Core::C2DPoint(10, 10));
        box.SetSize(Core::C2DSize(120, 23));
        EXPECT_TRUE(box.Create(window.Content()));
        // Setting the unit and creating the box may leave entries, so the log is emptied before a
        // test begins.
        gain.TakeLog();
    }
    CTextField& Field() { return *ViewAs<CTextField>(box); }
    // Clicks into the field and types over its whole text, without ending.
    void TypeOver(const std::string& text)
    {
        // The point (60, 20) is in window coordinates and lies inside the box, which spans 10 to
        // 130 across and 10 to 33 down.
        ClickAt(window, 60, 20);
        TypeKeys(window, {"a"}, Command);
        // Typing replaces the selected text. An empty text has no keys to send, so the delete key
        // clears the selection instead and still counts as an edit.
        TypeKeys(window, text.empty() ? std::vector<std::string>{"\x7f"} : Keys(text));
    }
    void PressReturn() { TypeKeys(window, {"\r"}); }
};

TEST(GUISysParamTextEditBox, ShowsTheFormattedValueAndFollowsIt)
{
    SParamBox edit;
    // Copied into a string because the text is compared again after the value has changed.
    const std::string six = edit.box.GetTextControl().GetValue();
    EXPECT_EQ(six, edit.Field().GetStringValue());
    EXPECT_NE(std::string::npos, six.find("dB"));

    edit.gain.SetValue(3);
    EXPECT_STREQ(edit.box.GetTextControl().GetValue(), edit.Field().GetStringValue());
    EXPECT_NE(six, edit.Field().GetStringValue()) << "a change from elsewhere shows at once";

    edit.box.GetTextControl().GetConverter().SetContent("{value}");
    EXPECT_STREQ("3.0", edit.Field().GetStringValue());
}

TEST(GUISysParamTextEditBox, TheTypedNumberLandsOnceWhenTheEditingEnds)
{
    // Text after the number is ignored, leading spaces are skipped, and the result is limited to 0
    // to 24: 1e3 is 1000 and becomes 24, -3 becomes 0. Infinities go to the ends in the same way,
    // but nan is treated as no number. The value 6 also marks the cases that change nothing, so a
    // case that types 6 would not fit this table.
    const struct
    {
        const char* typed;
        float value;
    } cases[] = {
        {"12.5 dB", 12.5f},
        {"1e3", 24.0f},
        {"-inf", 0.0f},
        {"inf", 24.0f},
        {"  7", 7.0f},
        {"-3", 0.0f},
        // No number: the value stays.
        {"nan", 6.0f},
        {"-nan", 6.0f},
        {"gain", 6.0f},
        {",5", 6.0f},
        {"", 6.0f},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.typed);
        SParamBox edit;
        edit.box.GetTextControl().GetConverter().SetContent("{value} {unit}");
        // Taken after the format is set, since the new format may change the shown text.
        const std::string before = edit.Field().GetStringValue();
        edit.TypeOver(test.typed);
        EXPECT_EQ((std::vector<std::string>{"capture"}), edit.gain.TakeLog()) << "nothing before the end";

        edit.PressReturn();
        EXPECT_FALSE(edit.Field().IsEditing()) << "Return ends the edit";
        EXPECT_EQ(test.value, edit.gain.GetValue());
        std::vector<std::string> expected{"release"};
        // An unchanged value logs only the release. A changed one logs its edit first, and
        // to_string gives the six decimals the log uses, such as =12.500000.
        if (test.value != 6.0f)
            expected.insert(expected.begin(), "=" + std::to_string(test.value));
        EXPECT_EQ(expected, edit.gain.TakeLog());
        EXPECT_STREQ(edit.box.GetTextControl().GetValue(), edit.Field().GetStringValue())
            << "the field shows the formatted value";
        if (test.value == 6.0f)
        {
            EXPECT_EQ(before, edit.Field().GetStringValue()) << "the text is restored";
        }
    }
}

TEST(GUISysParamTextEditBox, EscapePutsTheTextBackAndLosingTheFocusEndsTheEdit)
{
    SParamBox edit;
    // The hidden digits matter: if Escape parsed the restored text, the value would come back
    // rounded instead of as 6.04321.
    edit.gain.SetValue(6.04321f); // shown rounded
    edit.gain.TakeLog();
    const std::string before = edit.Field().GetStringValue();
    edit.TypeOver("20");
    TypeKeys(edit.window, {"\x1b"});
    EXPECT_FALSE(edit.Field().IsEditing());
    EXPECT_EQ(before, edit.Field().GetStringValue());
    EXPECT_EQ(6.04321f, edit.gain.GetValue()) << "Escape leaves the value as it was";
    EXPECT_EQ((std::vector<std::string>{"capture", "release"}), edit.gain.TakeLog());

    edit.TypeOver("9");
    // Losing the focus commits the text just as Return does, unlike Escape.
    edit.box.SetFocus(false);
    EXPECT_EQ(9.0f, edit.gain.GetValue());
    EXPECT_EQ((std::vector<std::string>{"capture", "=9.000000", "release"}), edit.gain.TakeLog());
}

TEST(GUISysStringEditBox, WritesEveryKeystrokeAndOnceMoreAtTheEnd)
{
    CTestWindow window;
    CLoggedString name("x");
    Objects::CCaptureString other;
    other.SetValue("second");
    CGUISysStringEditBox box(name);
    box.SetPosition(Core::C2DPoint(10, 10));
    ASSERT_TRUE(box.Create(window.Content()));
    EXPECT_STREQ("x", ViewAs<CTextField>(box)->GetStringValue());

    ClickAt(window, 30, 20);
    // The click leaves the existing text in place and the caret at its end, so the keys append: x
    // becomes xa and then xab.
    TypeKeys(window, {"a", "b"});
    EXPECT_TRUE(name.IsCaptured()) << "captured from the first keystroke";
    TypeKeys(window, {"\r"});
    EXPECT_EQ((std::vector<std::string>{"capture", "set xa", "set xab", "set xab", "release"}), name.log);
    EXPECT_FALSE(name.IsCaptured());

    // The qualified call skips the logging but still notifies the box, which shows the new text at
    // once.
    name.CCaptureString::SetValue("other");
    EXPECT_STREQ("other", ViewAs<CTextField>(box)->GetStringValue());

    // Connected to another string, the box shows and edits that one.
    box.GetStringControl().Connect(other);
    EXPECT_STREQ("second", ViewAs<CTextField>(box)->GetStringValue());
    // No click is needed here, as the field still takes the keys after Return and the change of
    // string.
    TypeKeys(window, {"!"});
    EXPECT_STREQ("second!", other.GetValue());
    // Ends the edit that the last key began while the box and both strings still exist.
    box.SetFocus(false);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
