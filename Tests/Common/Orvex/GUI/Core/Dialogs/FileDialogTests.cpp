/*
 * Runs the save and open dialogs against queued answers instead of a user. QueueFilename or
 * QueueCancel sets the outcome of a coming Show, and TakeShownPanels hands over the record of what
 * the panels were shown with. Each test empties that record first, so that its indexes count from
 * its own first dialog.
 */
#include "Orvex/GUI/Core/Dialogs/FileDialog.h"
#include "Platform/Panels/SavePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::GUI::Dialogs {
namespace {

using Platform::Panels::CSavePanel;
using Platform::Panels::SShownPanel;

// Show's result and path.
std::pair<bool, std::string> ShowDialog(CFileDialog& dialog)
{
    // Starts non-null and is no allocation, so "(null)" in the result means that Show itself wrote
    // null. Show must write on cancel too, since the unique_ptr below deletes whatever is left
    // here.
    char* out = reinterpret_cast<char*>(1);
    const bool ok = dialog.Show(nullptr, &out);
    const std::unique_ptr<char[]> path(out);
    return {ok, path != nullptr ? path.get() : "(null)"};
}

TEST(FileDialog, ASaveDialogAddsTheDefaultExtensionToAFileNameWithoutOne)
{
    CSavePanel::TakeShownPanels();
    CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFileType("Presets Files (*.preset)", "preset");
    dialog.AddFileType("ignored", nullptr);
    dialog.SetDefaultExtension("preset");
    // The literal holds two backslashes in a row, and they become a single slash.
    dialog.SetInitialPath("skins\\\\mine.xml");
    EXPECT_STREQ("skins/mine.xml", dialog.GetInitialPath());

    // Only a dot after the last slash counts as an extension: "Set.2/Bright" still gets ".preset",
    // while ".old" is kept and not replaced.
    const struct
    {
        const char* typed;
        const char* returned;
    } cases[] = {
        {"/Users/me/Bright", "/Users/me/Bright.preset"},
        {"/Users/me/Bright.old", "/Users/me/Bright.old"},
        {"/Users/me/Set.2/Bright", "/Users/me/Set.2/Bright.preset"},
        {"Bright", "Bright.preset"},
    };
    for (const auto& test : cases)
    {
        CSavePanel::QueueFilename(test.typed);
        EXPECT_EQ(std::make_pair(true, std::string(test.returned)), ShowDialog(dialog)) << test.typed;
    }
    const std::vector<SShownPanel> shown = CSavePanel::TakeShownPanels();
    ASSERT_EQ(4u, shown.size());
    EXPECT_FALSE(shown[0].open);
    EXPECT_EQ("Save Preset As", shown[0].title);
    // The initial path is split after its last slash, which stays with the directory.
    EXPECT_EQ("skins/", shown[0].directory);
    EXPECT_EQ("mine.xml", shown[0].file);
    EXPECT_EQ(std::vector<std::string>{"preset"}, shown[0].fileTypes);
}

TEST(FileDialog, AnOpenDialogCancelsWithoutAnswerAndCanBeShownAgain)
{
    CSavePanel::TakeShownPanels();
    CFileOpenDialog dialog;
    dialog.SetInitialPath("mine.xml");
    EXPECT_EQ(std::make_pair(false, std::string("(null)")), ShowDialog(dialog)) << "nothing queued: cancelled";
    CSavePanel::QueueCancel();
    EXPECT_EQ(std::make_pair(false, std::string("(null)")), ShowDialog(dialog));
    CSavePanel::QueueFilename("/skins/dark.xml");
    EXPECT_EQ(std::make_pair(true, std::string("/skins/dark.xml")), ShowDialog(dialog));
    // Null clears the earlier "mine.xml", as the empty file name of the fourth panel shows.
    dialog.SetInitialPath(nullptr);
    CSavePanel::QueueCancel();
    ShowDialog(dialog);

    const std::vector<SShownPanel> shown = CSavePanel::TakeShownPanels();
    ASSERT_EQ(4u, shown.size());
    EXPECT_TRUE(shown[0].open);
    EXPECT_EQ("", shown[0].directory);
    EXPECT_EQ("mine.xml", shown[0].file);
    EXPECT_TRUE(shown[0].fileTypes.empty()) << "no type added: no filter";
    EXPECT_EQ("", shown[3].file);
}

} // namespace
} // namespace Orvex::GUI::Dialogs
