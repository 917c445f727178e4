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
        ASSERT_FALSE(m_Folder.GetPath().empty());
        for (const char* file : {"b.preset", "A.PRESET", "c.txt", "noext", "Sub/inner.preset", "alpha/x.txt"})
            Orvex::Tests::WriteFileBytes(m_Folder.Join(file), "x");
    }

    CTemporaryFolder m_Folder{"orvex-file-browser"};
};

TEST_F(CFileBrowserFixture, ListsUpThenFoldersThenFilesOfTheAllowedTypesEachSortedIgnoringCase)
{
    const CFileBrowser presets(m_Folder.GetPath(), {"preset"}, false);
    EXPECT_EQ((std::vector<std::string>{"..", "alpha/", "Sub/", "A.PRESET", "b.preset"}), presets.GetEntries());
    const CFileBrowser any(m_Folder.GetPath() + "/", {}, true);
    EXPECT_EQ(m_Folder.GetPath(), any.GetFolder()) << "no trailing slash";
    EXPECT_EQ((std::vector<std::string>{"..", "alpha/", "Sub/", "A.PRESET", "b.preset", "c.txt", "noext"}),
              any.GetEntries());
}

TEST_F(CFileBrowserFixture, EntersFolderEntriesAndGoesUpButNotIntoFiles)
{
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

TEST_F(CFileBrowserFixture, ChoosesTheFolderAndTheName)
{
    const CFileBrowser save(m_Folder.GetPath(), {"preset", "xml"}, true);
    const CFileBrowser open(m_Folder.GetPath(), {"preset"}, false);
    const std::string folder = m_Folder.GetPath() + "/";
    struct SCase
    {
        const CFileBrowser& browser;
        std::string name;
        std::string expected;
    };
    const SCase cases[] = {
        {save, "", ""},
        {save, "new", folder + "new.preset"},
        {save, "new.XML", folder + "new.XML"},
        {save, "new.txt", folder + "new.txt.preset"},
        {save, ".preset", folder + ".preset.preset"},
        {save, "/elsewhere/new", "/elsewhere/new.preset"},
        {open, "", ""},
        {open, "b.preset", folder + "b.preset"},
        {open, "c.txt", folder + "c.txt"},
        {open, "missing.preset", ""},
        {open, "Sub", ""},
        {open, m_Folder.Join("Sub/inner.preset"), m_Folder.Join("Sub/inner.preset")},
    };
    for (const SCase& each : cases)
        EXPECT_EQ(each.expected, each.browser.Choose(each.name)) << each.name;
    EXPECT_EQ(folder + "new", CFileBrowser(m_Folder.GetPath(), {}, true).Choose("new")) << "no type to add";
}

} // namespace
} // namespace Platform::Panels
