// The editing keys of a text field as a person presses them: each key goes
// through the field's window, with the modifiers held, as the desktop sends
// it.

#include "Platform/Controls/TextField.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Controls {
namespace {

using Objects::Rect;
using Windows::CWindow;

struct SKey
{
    const char* characters;
    unsigned int modifiers;
};

// The characters the desktop reports for the keys, private-use code points
// for those that type nothing.
constexpr SKey Left{"\xEF\x9C\x82", 0};   // U+F702
constexpr SKey Right{"\xEF\x9C\x83", 0};  // U+F703
constexpr SKey Home{"\xEF\x9C\xA9", 0};   // U+F729
constexpr SKey End{"\xEF\x9C\xAB", 0};    // U+F72B
constexpr SKey Delete{"\xEF\x9C\xA8", 0}; // U+F728, the key that deletes forwards
constexpr SKey BackSpace{"\x7F", 0};
constexpr SKey ShiftLeft{Left.characters, Events::ShiftKeyMask};
constexpr SKey ShiftRight{Right.characters, Events::ShiftKeyMask};
constexpr SKey ShiftHome{Home.characters, Events::ShiftKeyMask};
constexpr SKey ShiftEnd{End.characters, Events::ShiftKeyMask};

SKey Typed(const char* characters)
{
    return SKey{characters, 0};
}

/// A window with one text field that has the keyboard.
class TextFieldKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = CWindow::Create(Rect(0, 0, 200, 40), Windows::BorderlessWindowMask);
        m_Field = CTextField::Create(Rect(10, 8, 120, 24));
        m_Window->GetContentView()->AddSubview(m_Field);
        Objects::Release(m_Field);
    }
    void TearDown() override { Objects::Release(m_Window); }

    /// Shows `text` all selected, as a box opened on a value does.
    void OpenOn(const char* text)
    {
        m_Field->SetStringValue(text);
        Objects::Send<void(Objects::id)>(m_Field, Objects::RegisterSelector("selectText:"), nullptr);
    }

    void Press(const std::vector<SKey>& keys)
    {
        Windows::CInputSource input(*m_Window);
        for (const SKey& key : keys)
        {
            input.KeyDown(key.characters, key.characters, key.modifiers);
            input.KeyUp(key.characters, key.characters, key.modifiers);
        }
    }

    const CFieldEditor& Editor() const { return m_Field->GetFieldEditor(); }

    CWindow* m_Window = nullptr;
    CTextField* m_Field = nullptr;
};

// From "200" all selected. The selection runs from the anchor to the caret,
// both byte offsets: with Shift the caret moves and the anchor stays, without
// it the selection collapses.
TEST_F(TextFieldKeys, MoveTheCaretSelectAndDeleteAsADesktopFieldDoes)
{
    const struct
    {
        const char* name;
        const char* text;
        std::vector<SKey> keys;
        const char* edited;
        std::size_t anchor;
        std::size_t caret;
    } cases[] = {
        {"Home, then a digit goes first", "200", {Home, Typed("7")}, "7200", 1, 1},
        {"End, then a digit goes last", "200", {End, Typed("5")}, "2005", 4, 4},
        {"Home and Shift+Right select from the start",
         "200",
         {Home, ShiftRight, ShiftRight, ShiftRight},
         "200",
         0,
         3},
        {"what is typed replaces that selection",
         "200",
         {Home, ShiftRight, ShiftRight, ShiftRight, Typed("4"), Typed("5")},
         "45",
         2,
         2},
        {"Shift+Left shrinks what Shift+Right grew", "200", {Home, ShiftRight, ShiftRight, ShiftLeft}, "200", 0, 1},
        {"the caret passes its anchor", "200", {End, Left, ShiftLeft, ShiftRight, ShiftRight}, "200", 2, 3},
        {"Shift+Home and Shift+End select to the ends", "200", {Home, Right, ShiftEnd}, "200", 1, 3},
        {"Shift+Home", "200", {End, Left, ShiftHome}, "200", 2, 0},
        {"Left takes the selection away to its start", "200", {Home, Right, ShiftEnd, Left}, "200", 1, 1},
        {"Right to its end", "200", {End, Left, ShiftHome, Right}, "200", 2, 2},
        {"Home and End take it away too", "200", {End, ShiftLeft, Home}, "200", 0, 0},
        {"Delete removes the character after the caret", "200", {Home, Delete}, "00", 0, 0},
        {"Delete at the end removes nothing", "200", {End, Delete}, "200", 3, 3},
        {"Delete removes the selection", "200", {Delete}, "", 0, 0},
        {"BackSpace removes the character before the caret", "200", {End, BackSpace}, "20", 2, 2},
        {"BackSpace at the start removes nothing", "200", {Home, BackSpace}, "200", 0, 0},
        // "aéz": é is two bytes.
        {"Shift+Left takes a whole character", "a\xC3\xA9z", {End, ShiftLeft, ShiftLeft}, "a\xC3\xA9z", 4, 1},
        {"Delete removes a whole character", "a\xC3\xA9z", {Home, Right, Delete}, "az", 1, 1},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        OpenOn(test.text);
        Press(test.keys);
        EXPECT_EQ(test.edited, Editor().GetText());
        EXPECT_EQ(test.anchor, Editor().GetAnchor());
        EXPECT_EQ(test.caret, Editor().GetCaret());
    }
}

// In a text wider than the field, the end of the selection that moves stays
// in view: Home and Shift+Home show the start, End and Shift+End the end,
// whichever end the anchor is at.
TEST_F(TextFieldKeys, TheMovingEndOfTheSelectionStaysInView)
{
    m_Field->SetStringValue(std::string(200, 'W').c_str());
    m_Window->MakeFirstResponder(m_Field);
    const struct
    {
        SKey key;
        bool showsStart;
    } steps[] = {{Home, true}, {ShiftEnd, false}, {End, false}, {ShiftHome, true}};
    for (const auto& step : steps)
    {
        Press({step.key});
        m_Window->Display();
        EXPECT_EQ(step.showsStart, m_Field->GetFirstShownCharacter() == 0)
            << "after the key of " << step.key.characters << " with modifiers " << step.key.modifiers;
    }
}

} // namespace
} // namespace Platform::Controls
