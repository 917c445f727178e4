/*
 * Drives a text edit box with simulated clicks and keys and checks both ends: what the native
 * field shows and what the attached text value is told. CRecordingText notes each call and then
 * passes it to its base, so the value really changes and the box can follow it. An edit is
 * bracketed by a capture and a release; Return, a lost focus or Escape ends it. SEditBox opens a
 * fresh box for each case, and Focus has to come before any typing.
 */
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Platform/Colors/Color.h"
#include "Platform/Controls/Clipboard.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Events/Event.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using Platform::Controls::CTextField;
using Testing::ClickAt;
using Testing::CTestWindow;
using Testing::SCounter;
using Testing::TypeKeys;
using Testing::ViewAs;

// A text value that records what the box tells it, in order.
class CRecordingText : public DataModel::CCaptureText
{
public:
    explicit CRecordingText(const char* text) : CCaptureText(text) {}

    void SetValue(const char* text) override
    {
        // Adding a null pointer to a std::string is undefined, so null is noted as a word. The
        // note comes before the base call, which puts anything that call sets off after it in the
        // list.
        m_Calls.push_back(std::string("set ") + (text != nullptr ? text : "(null)"));
        CCaptureText::SetValue(text);
    }
    void Capture() override
    {
        m_Calls.emplace_back("capture");
        CCaptureText::Capture();
    }
    void Release() override
    {
        m_Calls.emplace_back("release");
        CCaptureText::Release();
    }

    std::vector<std::string> m_Calls;
};

// A box at (10, 10), 120 × 23, open in the window, showing "7".
struct SEditBox
{
    // The box gets the address of `text`, so `text` is declared first; members are destroyed in
    // reverse order, and the box goes before its value and its window.
    CTestWindow window;
    CRecordingText text{"7"};
    Widgets::CTextEditBoxBase box{&text};
    SCounter returns;

    SEditBox()
    {
        box.SetPosition(Core::C2DPoint(10, 10));
        box.SetSize(Core::C2DSize(120, 23));
        box.GetReturnEventProvider().AddListener(returns.command);
        EXPECT_TRUE(box.Create(window.Content()));
    }
    CTextField& Field() { return *ViewAs<CTextField>(box); }
    // A click in the field gives it the focus, with the caret at the end.
    void Focus() { ClickAt(window, 60, 20); }
};

TEST(TextEditBox, ReportsBeginChangeAndEndOfEditing)
{
    // Typing 1, 2, 3 after the 7 sets 71, 712 and 7123 when changes are told at once, and Return
    // sets 7123 once more before the release. Otherwise the value hears of the text only at the
    // end.
    const struct
    {
        bool changeOnType;
        std::vector<std::string> calls;
    } cases[] = {
        {true, {"capture", "set 71", "set 712", "set 7123", "set 7123", "release"}},
        {false, {"capture", "set 7123", "release"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.changeOnType);
        SEditBox edit;
        edit.box.SetChangeOnType(test.changeOnType);
        EXPECT_STREQ("7", edit.Field().GetStringValue());
        edit.Focus();
        TypeKeys(edit.window, {"1", "2", "3"});
        edit.window.Input().KeyDown("\r", "\r");
        EXPECT_EQ(0, edit.returns.count) << "Return is announced once released";
        edit.window.Input().KeyUp("\r", "\r");
        EXPECT_EQ(test.calls, edit.text.m_Calls);
        EXPECT_EQ(1, edit.returns.count);
        EXPECT_STREQ("7123", edit.text.GetValue());
    }
}

TEST(TextEditBox, LosingTheFocusEndsTheEditingAndEscapePutsTheTextBack)
{
    SEditBox edit;
    edit.Focus();
    TypeKeys(edit.window, {"5"});
    // The first `set 75` comes from the typed key, the second from the end of the edit that losing
    // the focus brings about.
    edit.box.SetFocus(false);
    EXPECT_EQ((std::vector<std::string>{"capture", "set 75", "set 75", "release"}), edit.text.m_Calls);

    // Without this, the release noted by the first edit could satisfy the last check.
    edit.text.m_Calls.clear();
    edit.Focus();
    // Two deletes and a 9 turn 75 into 7, an empty text and then 9; Escape brings back 75, the
    // text from the start of this edit.
    TypeKeys(edit.window, {"\x7f", "\x7f", "9", "\x1b"});
    EXPECT_STREQ("75", edit.Field().GetStringValue());
    EXPECT_STREQ("75", edit.text.GetValue());
    EXPECT_EQ("release", edit.text.m_Calls.back());
}

TEST(TextEditBox, FollowsTheValueWithoutTouchingAFieldThatShowsIt)
{
    SEditBox edit;
    edit.text.SetValue("42");
    EXPECT_STREQ("42", edit.Field().GetStringValue());

    // Writing the text the field shows leaves its caret and selection alone.
    edit.Field().SetSelectedRange(0, 1);
    edit.text.SetValue("42");
    EXPECT_EQ(0u, edit.Field().GetFieldEditor().GetSelectionStart());
    EXPECT_EQ(1u, edit.Field().GetFieldEditor().GetSelectionEnd());
}

TEST(TextEditBox, CutCopyAndPasteMoveTextThroughTheClipboard)
{
    SEditBox edit;
    edit.text.SetValue("gain");
    edit.Focus();
    const unsigned int command = Platform::Events::CommandKeyMask;
    TypeKeys(edit.window, {"a", "c"}, command);
    EXPECT_EQ("gain", Platform::Controls::CClipboard::GetGeneral().GetString());
    EXPECT_STREQ("gain", edit.Field().GetStringValue());

    edit.Field().SetSelectedRange(0, 2);
    TypeKeys(edit.window, {"x"}, command);
    EXPECT_EQ("ga", Platform::Controls::CClipboard::GetGeneral().GetString());
    EXPECT_STREQ("in", edit.text.GetValue());

    // The cut left the caret before `in`, so two pastes give ga, ga, in.
    TypeKeys(edit.window, {"v", "v"}, command);
    EXPECT_STREQ("gagain", edit.text.GetValue());

    // Only Command alone is a clipboard command; nothing is typed either.
    TypeKeys(edit.window, {"c"}, command | Platform::Events::ShiftKeyMask);
    TypeKeys(edit.window, {"c"}, Platform::Events::ControlKeyMask);
    // The caret stands after the second paste, so a typed c would give gagacin.
    EXPECT_STREQ("gagain", edit.Field().GetStringValue());
    EXPECT_EQ("ga", Platform::Controls::CClipboard::GetGeneral().GetString());
}

TEST(TextEditBox, ColoursReachTheFieldOnlyWhenTheyChange)
{
    SEditBox edit;
    // Pointers are compared, so the field has to keep the very same colour object, not just an
    // equal colour.
    Platform::Colors::CColor* shown = edit.Field().GetBackgroundColor();
    edit.box.SetBackgroundColor(GetSystemColor(1));
    EXPECT_EQ(shown, edit.Field().GetBackgroundColor());
    edit.box.SetEditBackgroundColor(Graphics::CColor{255, 0, 0});
    EXPECT_EQ(shown, edit.Field().GetBackgroundColor());

    edit.box.SetBackgroundColor(Graphics::CColor{0, 0, 255});
    ASSERT_NE(nullptr, edit.Field().GetBackgroundColor());
    EXPECT_FLOAT_EQ(1.0f, edit.Field().GetBackgroundColor()->GetBlueComponent());
    edit.box.SetShowEdges(false);
    EXPECT_FALSE(edit.Field().IsBordered());
}

} // namespace
} // namespace Orvex::GUI
