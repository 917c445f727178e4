/*
 * Drives a field editor without a window: caret moves, selections, deletions and clipboard
 * commands. Positions are byte offsets into UTF-8 text, and the editing calls answer whether they
 * changed the text.
 */
#include "Platform/Controls/Clipboard.h"
#include "Platform/Controls/FieldEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Controls {
namespace {

TEST(FieldEditor, EditsWholeCharactersOfUTF8Text)
{
    CFieldEditor editor;
    editor.SetText("a\xC3\xA9z"); // "aéz"
    editor.Move(CFieldEditor::ECaretMove::Left);
    editor.Move(CFieldEditor::ECaretMove::Left);
    // The caret starts behind the text at 4, then goes to 3 and, over the two bytes of é, to 1.
    EXPECT_EQ(1u, editor.GetCaret());
    editor.Move(CFieldEditor::ECaretMove::Right);
    EXPECT_EQ(3u, editor.GetCaret());
    EXPECT_TRUE(editor.DeleteBackward());
    EXPECT_EQ("az", editor.GetText());

    // A selection that ends inside a character takes the whole character.
    editor.SetText("\xC3\xA9\xC3\xA9");
    // Both ends lie inside a character and move back to its start: 1 to 0 and 3 to 2, which
    // selects the first é.
    editor.Select(1, 3);
    EXPECT_EQ("\xC3\xA9", editor.GetSelectedText());
    EXPECT_TRUE(editor.Insert("x"));
    EXPECT_EQ("x\xC3\xA9", editor.GetText());

    editor.Select(0, 0);
    EXPECT_FALSE(editor.DeleteBackward());
    // An offset beyond the text is brought back to its end.
    editor.Select(100, 100);
    EXPECT_EQ(editor.GetText().size(), editor.GetCaret());
}

TEST(FieldEditor, CutCopyAndPasteGoThroughTheClipboard)
{
    // A known value shows that Copy with nothing selected leaves the clipboard alone.
    CClipboard::GetGeneral().SetString("kept");
    CFieldEditor editor;
    editor.SetText("band");
    EXPECT_FALSE(editor.Cut()) << "nothing selected";
    editor.Copy();
    EXPECT_EQ("kept", CClipboard::GetGeneral().GetString());

    editor.Select(0, 2);
    EXPECT_TRUE(editor.Cut());
    EXPECT_EQ("nd", editor.GetText());
    EXPECT_EQ("ba", CClipboard::GetGeneral().GetString());
    editor.SelectAll();
    EXPECT_TRUE(editor.Paste());
    EXPECT_EQ("ba", editor.GetText());
    CClipboard::GetGeneral().SetString("");
    EXPECT_FALSE(editor.Paste()) << "an empty paste at the caret changes nothing";
}

} // namespace
} // namespace Platform::Controls
