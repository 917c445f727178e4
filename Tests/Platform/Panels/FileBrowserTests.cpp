/*
 * Checks, against real files in a temporary folder, how a folder is listed and how a typed name
 * becomes a path. A browser is built from a folder, the allowed file types and a flag that is true
 * for saving. Enter moves it to another folder and renews its entries, while Choose works on a
 * const browser and answers with a path or a problem. SetUp writes the same tree for each test, so
 * the expected lists are spelled out in full.
 */
#include "Platform/Panels/FileBrowser.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

namespace Platform::Panels {
namespace {

using Orvex::Tests::CTemporaryFolder;

// A folder with files of several types and cases, and two folders.
class CFileBrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // path.
        ASSERT_FALSE(m_Folder.GetPath().empty());
        // The capitals matter: in plain byte order "Sub/" would come before "alpha/", so the
        // expected lists tell a sort that ignores case from one that does not.
        for (const char* file : {"b.preset", "A.PRESET", "c.txt", "noext", "Sub/inner.preset", "alpha/x.txt"})
            Orvex::Tests::WriteFileBytes(m_Folder.Join(file), "x");
    }

    CTemporaryFolder m_Folder{"orvex-file-browser"};
};

TEST_F(CFileBrowserFixture, ListsUpThenFoldersThenFilesOfTheAllowedTypesEachSortedIgnoringCase)
{
    // The type matches in either case, so "A.PRESET" stays while "c.txt" and "noext" drop out.
    // Folders are listed whatever the types are.
    const CFileBrowser presets(m_Folder.GetPath(), {"preset"}, false);
    EXPECT_EQ((std::vector<std::string>{"..", "alpha/", "Sub/", "A.PRESET", "b.preset"}), presets.GetEntries());
    // An empty list of types lets every file through, also one without an extension.
    const CFileBrowser any(m_Folder.GetPath() + "/", {}, true);
    EXPECT_EQ(m_Folder.GetPath(), any.GetFolder()) << "no trailing slash";
    EXPECT_EQ((std::vector<std::string>{"..", "alpha/", "Sub/", "A.PRESET", "b.preset", "c.txt", "noext"}),
              any.GetEntries());
}

TEST_F(CFileBrowserFixture, EntersFolderEntriesAndGoesUpButNotIntoFiles)
{
    // The path is tidied before it is kept: "alpha/../" comes out as the temporary folder itself.
    CFileBrowser browser(m_Folder.Join("alpha/../"), {"preset"}, false);
    EXPECT_EQ(m_Folder.GetPath(), browser.GetFolder());
    EXPECT_FALSE(browser.Enter("b.preset"));
    EXPECT_FALSE(browser.Enter("missing/")) << "only what the list holds";
    EXPECT_EQ(m_Folder.GetPath(), browser.GetFolder());

    ASSERT_TRUE(browser.Enter("Sub/"));
    EXPECT_EQ(m_Folder.Join("Sub"), browser.GetFolder());
    EXPECT_EQ((std::vector<std::string>{"..", "inner.preset"}), browser.GetEntries());
    ASSERT_TRUE(browser.Enter(".."));
    EXPECT_EQ(m_Folder.GetPath(), browser.GetFolder());

    const CFileBrowser root("/", {}, false);
    EXPECT_EQ("/", root.GetFolder());
    // front() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(root.GetEntries().empty());
    EXPECT_NE("..", root.GetEntries().front()) << "nothing is above the root";
}

TEST_F(CFileBrowserFixture, AFolderThatCannotBeReadListsOnlyTheWayUp)
{
    const CFileBrowser missing(m_Folder.Join("missing"), {}, false);
    EXPECT_EQ(std::vector<std::string>{".."}, missing.GetEntries());
    const CFileBrowser file(m_Folder.Join("c.txt"), {}, false);
    EXPECT_EQ(std::vector<std::string>{".."}, file.GetEntries());
}

// A name stands for a path, or for nothing with a reason a person can act
// on; a save panel's path to a file that is there already says so, for the
// panel to ask before it is replaced.
TEST_F(CFileBrowserFixture, ChoosesTheFolderAndTheNameOrSaysWhyNot)
{
    const CFileBrowser save(m_Folder.GetPath(), {"preset", "xml"}, true);
    const CFileBrowser open(m_Folder.GetPath(), {"preset"}, false);
    const std::string folder = m_Folder.GetPath() + "/";
    struct SCase
    {
        // A reference, so both browsers have to outlive the table.
        const CFileBrowser& browser;
        std::string name;
        std::string expected;
        /// A piece of the reason; empty when there is a path.
        std::string problem;
        bool existing;
    };
    // A name whose type is not allowed gets the first allowed one added when saving: "new.txt"
    // becomes "new.txt.preset", while "new.XML" passes as it is. ".preset" counts as a name
    // without a type. `existing` is judged after the type is added, so "b" finds "b.preset".
    // Opening adds nothing and does not hold "c.txt" against its type. A path from the root
    // replaces the browser's folder.
    const SCase cases[] = {
        {save, "", "", "Type a name", false},
        {save, "new", folder + "new.preset", "", false},
        {save, "new.XML", folder + "new.XML", "", false},
        {save, "new.txt", folder + "new.txt.preset", "", false},
        {save, ".preset", folder + ".preset.preset", "", false},
        {save, "b.preset", folder + "b.preset", "", true},
        {save, "b", folder + "b.preset", "", true},
        {save, m_Folder.Join("Sub/inner"), m_Folder.Join("Sub/inner.preset"), "", true},
        {save, "/elsewhere/new", "", "There is no folder \"/elsewhere\"", false},
        {save, "default.xml" + m_Folder.Join("b.preset"), "", "There is no folder", false},
        {save, "Sub", folder + "Sub.preset", "", false},
        {open, "", "", "Type the name of a file", false},
        {open, "b.preset", folder + "b.preset", "", false},
        {open, "c.txt", folder + "c.txt", "", false},
        {open, "missing.preset", "", "There is no file \"" + folder + "missing.preset\"", false},
        {open, "Sub", "", "\"" + folder + "Sub\" is a folder", false},
        {open, "default.xml" + m_Folder.Join("b.preset"), "", "There is no file", false},
        {open, m_Folder.Join("Sub/inner.preset"), m_Folder.Join("Sub/inner.preset"), "", false},
    };
    for (const SCase& each : cases)
    {
        const CFileBrowser::SChoice choice = each.browser.Choose(each.name);
        EXPECT_EQ(each.expected, choice.path) << each.name;
        EXPECT_EQ(each.existing, choice.existing) << each.name;
        // An empty piece would be found in any text, so the case without a problem needs its own
        // exact comparison.
        if (each.problem.empty())
            EXPECT_EQ("", choice.problem) << each.name;
        else
            EXPECT_NE(std::string::npos, choice.problem.find(each.problem)) << each.name << ": " << choice.problem;
    }
    EXPECT_EQ(folder + "new", CFileBrowser(m_Folder.GetPath(), {}, true).Choose("new").path) << "no type to add";
}

} // namespace
} // namespace Platform::Panels
