/*
 * Pins down the editor script language by parsing short scripts and comparing the resulting steps
 * or the error text. Single-line cases go through a helper that expects exactly one step; the
 * tests of line numbers and of errors call the parser directly, since they need several lines or a
 * failure. No editor is opened: the steps are only inspected, not carried out.
 */
#include "Tools/zqhost/Editor/EditorScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZQHost::EEditorAction;
using ZQHost::ParseEditorScript;
using ZQHost::SEditorStep;

SEditorStep ParseOne(const std::string& line)
{
    std::vector<SEditorStep> steps;
    std::string error;
    EXPECT_TRUE(ParseEditorScript(line, steps, error)) << line << ": " << error;
    EXPECT_EQ(steps.size(), 1u) << line;
    // The EXPECT checks above record a failure but do not return, so an empty result must not be
    // indexed; the caller then compares a default step.
    return steps.empty() ? SEditorStep() : steps[0];
}

// The coordinates and wheel lines used here, such as 20.5 and -2.5, are exact in binary, so
// comparing floats with EXPECT_EQ is sound.
TEST(EditorScriptTests, ReadsEachStep)
{
    SEditorStep step = ParseOne("click 10 20.5");
    EXPECT_EQ(step.action, EEditorAction::Click);
    EXPECT_EQ(step.x, 10.0f);
    EXPECT_EQ(step.y, 20.5f);
    EXPECT_EQ(step.modifiers, 0u);

    step = ParseOne("double-click 1 2 shift command");
    EXPECT_EQ(step.action, EEditorAction::DoubleClick);
    // Modifiers are flags joined with a bitwise or, whatever number of them ends the line.
    EXPECT_EQ(step.modifiers, ZQHost::EditorShift | ZQHost::EditorCommand);

    EXPECT_EQ(ParseOne("right-click 3 4 option").modifiers, ZQHost::EditorOption);

    step = ParseOne("drag 100 200 100 150");
    EXPECT_EQ(step.action, EEditorAction::Drag);
    EXPECT_EQ(step.toX, 100.0f);
    EXPECT_EQ(step.toY, 150.0f);
    // The line names no step count, so this is the default; the next drag sets 3, written before
    // its modifier.
    EXPECT_EQ(step.dragSteps, 10);
    step = ParseOne("drag 1 2 3 4 steps 3 control");
    EXPECT_EQ(step.dragSteps, 3);
    EXPECT_EQ(step.modifiers, ZQHost::EditorControl);

    step = ParseOne("wheel 5 6 -2.5 shift");
    EXPECT_EQ(step.action, EEditorAction::Wheel);
    EXPECT_EQ(step.wheelLines, -2.5f);
    EXPECT_EQ(step.modifiers, ZQHost::EditorShift);

    // A menu path takes any number of indices, kept in the order written, and 0 is a valid index.
    step = ParseOne("menu 2 0 7");
    EXPECT_EQ(step.action, EEditorAction::Menu);
    EXPECT_EQ(step.menuPath, (std::vector<int>{2, 0, 7}));

    step = ParseOne("alert 2");
    EXPECT_EQ(step.action, EEditorAction::Alert);
    EXPECT_EQ(step.alertButton, 2);

    // Once C++ has read the literal, the script still holds \" inside the quoted word; the parser
    // must turn each into a plain quote and keep the space.
    step = ParseOne("file \"/tmp/my \\\"presets\\\"/a.xml\"");
    EXPECT_EQ(step.action, EEditorAction::File);
    EXPECT_EQ(step.path, "/tmp/my \"presets\"/a.xml");
    EXPECT_FALSE(step.cancel);
    step = ParseOne("file cancel");
    EXPECT_TRUE(step.cancel);
    EXPECT_EQ(step.path, "");
    // Quotes make the word a path: bare cancel sets the flag and leaves the path empty, while
    // "cancel" in quotes names a file.
    step = ParseOne("file \"cancel\"");
    EXPECT_FALSE(step.cancel);
    EXPECT_EQ(step.path, "cancel");

    // Channel 16 and value 127 must be accepted; the error test below has channel 0 and controller
    // 128 refused.
    step = ParseOne("midi 16 7 127");
    EXPECT_EQ(step.action, EEditorAction::MIDI);
    EXPECT_EQ(step.midiChannel, 16);
    EXPECT_EQ(step.midiController, 7);
    EXPECT_EQ(step.midiValue, 127);

    step = ParseOne("wait 250");
    EXPECT_EQ(step.action, EEditorAction::Wait);
    EXPECT_EQ(step.milliseconds, 250.0);

    step = ParseOne("snapshot \"after drag.png\"");
    EXPECT_EQ(step.action, EEditorAction::Snapshot);
    EXPECT_EQ(step.path, "after drag.png");
}

// Named keys become one character, given here as its UTF-8 bytes, while a quoted word is kept as
// text even when it spells a key's name or holds a #.
TEST(EditorScriptTests, ReadsKeysAsTheirCharacters)
{
    const struct
    {
        const char* line;
        std::string characters;
        unsigned int modifiers;
    } cases[] = {
        {"key a", "a", 0},
        {"key Z shift", "Z", ZQHost::EditorShift},
        {"key return", "\r", 0},
        {"key escape", "\x1b", 0},
        {"key backspace", "\x7f", 0},
        {"key up", "\xef\x9c\x80", 0},     // U+F700
        {"key delete", "\xef\x9c\xa8", 0}, // U+F728
        {"key f1", "\xef\x9c\x84", 0},     // U+F704
        {"key f12", "\xef\x9c\x8f", 0},    // U+F70F
        {"key \"f1\"", "f1", 0},           // quoted: typed
        {"key \"#up\" command", "#up", ZQHost::EditorCommand},
        {"key \xc3\xa9", "\xc3\xa9", 0}, // one character of two bytes
    };
    for (const auto& test : cases)
    {
        const SEditorStep step = ParseOne(test.line);
        EXPECT_EQ(step.action, EEditorAction::Key) << test.line;
        EXPECT_EQ(step.characters, test.characters) << test.line;
        EXPECT_EQ(step.modifiers, test.modifiers) << test.line;
    }
}

TEST(EditorScriptTests, KeepsLineNumbersAcrossCommentsAndBlankLines)
{
    std::vector<SEditorStep> steps;
    std::string error;
    ASSERT_TRUE(ParseEditorScript("# open the menu\n\nclick 1 2 # the button\r\n  \nmenu 0\n", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 5);
    // The vector still holds the two steps from above, so this also shows that parsing replaces
    // old content, and that an empty script is valid.
    EXPECT_TRUE(ParseEditorScript("", steps, error));
    EXPECT_TRUE(steps.empty());
}

TEST(EditorScriptTests, NamesTheLineOfAnError)
{
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 1 2\njump 3 4", "line 2: unknown step \"jump\""},
        {"click 1", "line 1: missing Y"},
        {"click x 2", "line 1: X is no number of pixels or lines: \"x\""},
        {"click 1 2 hyper", "line 1: unexpected \"hyper\" (modifiers are shift, control, option, command)"},
        {"\n\ndrag 1 2 3 4 steps 0", "line 3: steps: "},
        {"wheel 1 2", "line 1: missing LINES"},
        {"key", "line 1: missing KEY"},
        {"key up-arrow", "line 1: unknown key \"up-arrow\" (quote a text to type it)"},
        {"key \"\"", "line 1: the text to type is empty"},
        {"menu", "line 1: missing INDEX"},
        {"menu 1 -1", "line 1: INDEX: "},
        {"alert 4", "line 1: BUTTON: "},
        {"file a.xml b.xml", "line 1: unexpected \"b.xml\""},
        {"midi 0 7 1", "line 1: CHANNEL: "},
        {"midi 1 128 1", "line 1: CONTROLLER: "},
        {"midi 1 7", "line 1: missing VALUE"},
        {"wait -1", "line 1: MS is no number of milliseconds from 0 to an hour: \"-1\""},
        {"wait 10 ms", "line 1: unexpected \"ms\""},
        {"snapshot \"out.png", "line 1: a quoted word has no closing quote"},
        {"\"click\" 1 2", "line 1: unknown step \"click\""},
    };
    for (const auto& test : cases)
    {
        std::vector<SEditorStep> steps;
        std::string error;
        EXPECT_FALSE(ParseEditorScript(test.script, steps, error)) << test.script;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(test.error, 0), 0u) << test.script << " gave: " << error;
        // A failure hands back no steps at all, even when earlier lines were good, as with the
        // valid click before "jump".
        EXPECT_TRUE(steps.empty()) << test.script;
    }
}

} // namespace
