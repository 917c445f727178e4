#include "Platform/System/FileReplacement.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Orvex::Tests::CTemporaryFolder;
using Orvex::Tests::ReadFileBytes;
using Orvex::Tests::WriteFileBytes;
using Platform::EFileKind;

/// Replaces what `path` stands for with `content` as a caller does: a
/// temporary file beside it, written, then committed.
bool Replace(const std::string& path, const std::string& content, unsigned permissions = 0600)
{
    const std::string temporary = Platform::CreateTemporaryFileBeside(path.c_str(), permissions);
    if (temporary.empty())
        return false;
    WriteFileBytes(temporary, content);
    return Platform::CommitTemporaryFile(temporary.c_str(), path.c_str());
}

struct stat StatusOf(const std::string& path)
{
    struct stat status = {};
    lstat(path.c_str(), &status);
    return status;
}

/// The names in `folder`.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileReplacementTests, KindsOfWhatAPathStandsFor)
{
    const CTemporaryFolder folder("orvex-replace");
    WriteFileBytes(folder.Join("file"), "x");
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    fs::create_symlink("file", folder.Join("to-file"));
    fs::create_symlink("/dev/null", folder.Join("to-null"));
    fs::create_symlink("nowhere", folder.Join("to-nothing"));
    const struct
    {
        const char* name;
        EFileKind kind;
    } cases[] = {{"missing", EFileKind::Missing},   {"file", EFileKind::Regular},
                 {"fifo", EFileKind::Other},        {"to-file", EFileKind::Regular},
                 {"to-null", EFileKind::Other},     {"to-nothing", EFileKind::Missing},
                 {"file/below", EFileKind::Missing}};
    for (const auto& c : cases)
        EXPECT_EQ(Platform::GetFileKind(folder.Join(c.name).c_str()), c.kind) << c.name;
    EXPECT_EQ(Platform::GetFileKind(folder.GetPath().c_str()), EFileKind::Folder);
}

// The replacing file takes the place of the old one with its permissions
// (and, where the process may, its owner); a new one gets the permissions
// asked for, less the process's file creation mask.
TEST(FileReplacementTests, ReplacementKeepsPermissionsAndOwner)
{
    const CTemporaryFolder folder("orvex-replace");
    const std::string kept = folder.Join("kept");
    WriteFileBytes(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
    const bool mayGiveAway = geteuid() == 0;
    if (mayGiveAway)
    {
        ASSERT_EQ(chown(kept.c_str(), 1234, 4321), 0);
    }

    ASSERT_TRUE(Replace(kept, "new", 0666));
    EXPECT_EQ(ReadFileBytes(kept), "new");
    EXPECT_EQ(StatusOf(kept).st_mode & 07777, 0640u);
    if (mayGiveAway)
    {
        EXPECT_EQ(StatusOf(kept).st_uid, 1234u);
        EXPECT_EQ(StatusOf(kept).st_gid, 4321u);
    }

    const mode_t mask = umask(022);
    const std::string fresh = folder.Join("fresh");
    const bool replaced = Replace(fresh, "made", 0666);
    umask(mask);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(StatusOf(fresh).st_mode & 07777, 0644u);
    EXPECT_EQ(NamesIn(folder.GetPath()), (std::vector<std::string>{"fresh", "kept"}));
}

// A link stays a link: the file it leads to is replaced, or made when it is
// not there yet, beside itself in its own folder.
TEST(FileReplacementTests, SymbolicLinksAreFollowed)
{
    const CTemporaryFolder folder("orvex-replace");
    fs::create_directory(folder.Join("real"));
    WriteFileBytes(folder.Join("real/target"), "old");
    fs::create_symlink("real/target", folder.Join("link"));
    fs::create_symlink("link", folder.Join("link-to-link"));
    fs::create_symlink(folder.Join("real/later"), folder.Join("dangling"));

    ASSERT_TRUE(Replace(folder.Join("link-to-link"), "through two links"));
    ASSERT_TRUE(Replace(folder.Join("dangling"), "made at the end of the link"));
    EXPECT_EQ(ReadFileBytes(folder.Join("real/target")), "through two links");
    EXPECT_EQ(ReadFileBytes(folder.Join("real/later")), "made at the end of the link");
    for (const char* link : {"link", "link-to-link", "dangling"})
        EXPECT_TRUE(S_ISLNK(StatusOf(folder.Join(link)).st_mode)) << link;
    EXPECT_EQ(NamesIn(folder.Join("real")), (std::vector<std::string>{"later", "target"}));

    fs::create_symlink("loop-b", folder.Join("loop-a"));
    fs::create_symlink("loop-a", folder.Join("loop-b"));
    errno = 0;
    EXPECT_EQ(Platform::CreateTemporaryFileBeside(folder.Join("loop-a").c_str()), "");
    EXPECT_EQ(errno, ELOOP);
}

// Every name of a file with hard links reads the new content: a rename would
// have split them into the new file under one name and the old under others.
TEST(FileReplacementTests, HardLinksKeepSharingTheContent)
{
    const CTemporaryFolder folder("orvex-replace");
    const std::string first = folder.Join("first");
    WriteFileBytes(first, "old content");
    ASSERT_EQ(chmod(first.c_str(), 0640), 0);
    ASSERT_EQ(link(first.c_str(), folder.Join("second").c_str()), 0);

    ASSERT_TRUE(Replace(first, "new"));
    EXPECT_EQ(ReadFileBytes(folder.Join("second")), "new");
    EXPECT_EQ(StatusOf(first).st_ino, StatusOf(folder.Join("second")).st_ino);
    EXPECT_EQ(StatusOf(first).st_mode & 07777, 0640u);
    EXPECT_EQ(NamesIn(folder.GetPath()), (std::vector<std::string>{"first", "second"}));
}

// Nothing but a regular file is replaced: a rename would put a plain file in
// the place of a FIFO or a folder.
TEST(FileReplacementTests, OnlyRegularFilesAreReplaced)
{
    const CTemporaryFolder folder("orvex-replace");
    ASSERT_EQ(mkfifo(folder.Join("fifo").c_str(), 0600), 0);
    fs::create_directory(folder.Join("folder"));
    const struct
    {
        const char* name;
        int error;
    } cases[] = {{"fifo", EEXIST}, {"folder", EISDIR}};
    for (const auto& c : cases)
    {
        const std::string path = folder.Join(c.name);
        errno = 0;
        EXPECT_FALSE(Replace(path, "content")) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    EXPECT_TRUE(S_ISFIFO(StatusOf(folder.Join("fifo")).st_mode));
    EXPECT_TRUE(S_ISDIR(StatusOf(folder.Join("folder")).st_mode));
    EXPECT_EQ(NamesIn(folder.GetPath()), (std::vector<std::string>{"fifo", "folder"}));
}

} // namespace
