/*
 * Pins down the path text rules of CFilePath and its few calls to the file system. Most tests walk
 * a table: they build a path from a row, apply one operation and compare the text left in the
 * object or the part returned. Normalize, AppendComponent, InsertBeforeExtension, MakeRelative and
 * MakeAbsolute change the object in place, whereas the getters leave it as it is. The last test
 * works in a temporary folder, and each of its steps relies on what the earlier ones created
 * there.
 */
#include "Orvex/Core/System/FilePath.h"

#include "Support/OwnedText.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

using Orvex::System::CFilePath;
using Orvex::Tests::CTemporaryFolder;
using Orvex::Tests::TakeText;

TEST(FilePathTests, NormalizeCollapsesSeparators)
{
    struct Case
    {
        const char* path;
        const char* normalized;
    };
    // Backslashes become slashes and each run of separators shrinks to one, also at the start, so
    // a leading double separator is lost. A trailing slash stays, and the "." and ".." components
    // are not resolved.
    const Case cases[] = {
        {"a\\b//c/", "a/b/c/"},
        {"//x///y", "/x/y"},
        {"file.txt", "file.txt"},
        {"/", "/"},
        {"\\\\server\\share", "/server/share"},
        {"./a/../b", "./a/../b"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        path.Normalize();
        EXPECT_STREQ(path.GetString(), c.normalized) << c.path;
    }
}

TEST(FilePathTests, AppendComponentAddsOneSeparator)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* joined;
    };
    // A separator is added unless the path is empty or already ends in one. The name is not
    // inspected: "/x" after "dir" gives "dir//x", and an empty name still turns "dir" into "dir/".
    const Case cases[] = {
        {"", "x", "x"}, {"dir/", "x", "dir/x"}, {"dir", "x", "dir/x"}, {"dir", "/x", "dir//x"}, {"dir", "", "dir/"},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        path.AppendComponent(c.name);
        EXPECT_STREQ(path.GetString(), c.joined) << "'" << c.path << "' + '" << c.name << "'";
    }
}

TEST(FilePathTests, SplitsIntoFolderNameAndExtension)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* directory;
        const char* extension;
        const char* nameWithoutExtension;
    };
    // The directory keeps its trailing slash, so directory plus file name gives back the path. The
    // extension starts at the last dot of the whole path, which for "/a.d/b" is the dot in the
    // folder name and yields ".d/b"; the name without extension is cut from the file name alone
    // and stays "b".
    const Case cases[] = {
        {"/a/b.txt", "b.txt", "/a/", ".txt", "b"},    {"/a.d/b", "b", "/a.d/", ".d/b", "b"},
        {"b.tar.gz", "b.tar.gz", "", ".gz", "b.tar"}, {"dir/", "", "dir/", "", ""},
        {"plain", "plain", "", "", "plain"},          {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        const CFilePath path(c.path);
        EXPECT_EQ(TakeText(path.GetFileName()), c.fileName) << c.path;
        EXPECT_EQ(TakeText(path.GetDirectory()), c.directory) << c.path;
        EXPECT_EQ(TakeText(path.GetExtension()), c.extension) << c.path;
        EXPECT_EQ(TakeText(path.GetFileNameWithoutExtension()), c.nameWithoutExtension) << c.path;
    }
}

TEST(FilePathTests, InsertBeforeExtensionUsesTheLastDot)
{
    struct Case
    {
        const char* path;
        const char* result;
    };
    // The last dot of the whole path decides the position, even when it belongs to a folder, as in
    // "skins.d/img". Without a dot the path is left unchanged.
    const Case cases[] = {
        {"img.png", "img-big.png"},
        {"img", "img"},
        {"skins/img.x.png", "skins/img.x-big.png"},
        {"skins.d/img", "skins-big.d/img"},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        path.InsertBeforeExtension("-big");
        EXPECT_STREQ(path.GetString(), c.result) << c.path;
    }
}

TEST(FilePathTests, MakeRelativeComparesIgnoringCase)
{
    struct Case
    {
        const char* path;
        const char* base;
        bool madeRelative;
        const char* result;
    };
    // The base matches with or without its trailing slash and with either separator, but only at
    // the end of a component: "/users/me/skins" is no base of "/Users/Me/Skinsx/x.xml". A path
    // equal to the base needs its own trailing slash to match, and then becomes empty. Letter case
    // is ignored for the comparison yet kept in the result.
    const Case cases[] = {
        {"/Users/Me/Skins/x.xml", "/users/me/skins", true, "x.xml"},
        {"/Users/Me/Skins/x.xml", "/users/me/skins/", true, "x.xml"},
        {"/Users/Me/Skins/Sub/x.xml", "\\users\\me\\skins", true, "Sub/x.xml"},
        {"/Users/Me/Skins/x.xml", "/other", false, "/Users/Me/Skins/x.xml"},
        {"/Users//Me/x.xml", "/other", false, "/Users/Me/x.xml"},
        {"/Users/Me/Skinsx/x.xml", "/users/me/skins", false, "/Users/Me/Skinsx/x.xml"},
        {"/Users/Me/Skins", "/users/me/skins", false, "/Users/Me/Skins"},
        {"/Users/Me/Skins/", "/users/me/skins", true, ""},
    };
    for (const Case& c : cases)
    {
        CFilePath path(c.path);
        EXPECT_EQ(path.MakeRelative(c.base), c.madeRelative) << c.path << " in " << c.base;
        // Checked after a refusal too: the path is not made relative but is still normalized, so
        // "/Users//Me/x.xml" ends as "/Users/Me/x.xml".
        EXPECT_STREQ(path.GetString(), c.result) << c.path << " in " << c.base;
    }
}

TEST(FilePathTests, MakeAbsoluteJoinsTheNormalisedBase)
{
    CFilePath relative("x.xml");
    EXPECT_TRUE(relative.MakeAbsolute("dir//sub"));
    EXPECT_STREQ(relative.GetString(), "dir/sub/x.xml");

    // Only the base is normalized; the double slash inside the relative path survives the join.
    CFilePath nested("a//b.xml");
    EXPECT_TRUE(nested.MakeAbsolute("/data/"));
    EXPECT_STREQ(nested.GetString(), "/data/a//b.xml");

    // A path that starts with a slash is refused and keeps its text.
    CFilePath absolute("/x.xml");
    EXPECT_FALSE(absolute.MakeAbsolute("dir"));
    EXPECT_STREQ(absolute.GetString(), "/x.xml");
}

TEST(FilePathTests, CreateDirectoryAndExists)
{
    const CTemporaryFolder folder;
    ASSERT_FALSE(folder.GetPath().empty());
    EXPECT_TRUE(CFilePath::Exists(folder.GetPath().c_str()));
    // Creating a folder that already exists counts as success.
    EXPECT_TRUE(CFilePath::CreateDirectory(folder.GetPath().c_str()));

    const std::string created = folder.Join("created");
    EXPECT_FALSE(CFilePath::Exists(created.c_str()));
    EXPECT_TRUE(CFilePath::CreateDirectory(created.c_str()));
    EXPECT_TRUE(CFilePath::Exists(created.c_str()));
    struct stat status;
    ASSERT_EQ(stat(created.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The new folder is open to its owner only: read, write and search, with no rights for group
    // or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(CFilePath::CreateDirectory(created.c_str()));

    // Only the last component is created, so a missing parent makes the call fail and leaves
    // nothing behind.
    const std::string orphan = folder.GetPath() + "/missing/child";
    EXPECT_FALSE(CFilePath::CreateDirectory(orphan.c_str()));
    EXPECT_FALSE(CFilePath::Exists(orphan.c_str()));

    const std::string file = folder.Join("file");
    std::FILE* stream = std::fopen(file.c_str(), "w");
    ASSERT_NE(stream, nullptr);
    std::fclose(stream);
    EXPECT_TRUE(CFilePath::Exists(file.c_str()));
    // An existing plain file of that name is a failure, unlike an existing folder.
    EXPECT_FALSE(CFilePath::CreateDirectory(file.c_str()));

    EXPECT_FALSE(CFilePath::Exists(nullptr));
    EXPECT_FALSE(CFilePath::CreateDirectory(nullptr));
}
