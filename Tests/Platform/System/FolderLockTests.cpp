/*
 * Checks that a folder lock which is not held tells why: another process kept it past the
 * patience, or the folder is not there.
 */
#include "Platform/System/FolderLock.h"

#include "Support/FolderLockHolder.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Orvex::Tests::CFolderLockHolder;
using Orvex::Tests::CTemporaryFolder;
using Platform::CFolderLock;

constexpr std::chrono::milliseconds ShortPatience{50};

// A holder in another process that never lets go stops the wait at its
// patience; once it lets go, the lock is taken.
TEST(FolderLock, GivesUpOnALockAnotherProcessKeepsAndTakesItOnceFree)
{
    const CTemporaryFolder folder("folder-lock");
    CFolderLockHolder other(folder.GetPath().c_str());
    ASSERT_TRUE(other.IsHolding());
    {
        const CFolderLock lock(folder.GetPath().c_str(), ShortPatience);
        // Copied before the expectations run, as they may make calls that change errno.
        const int error = errno;
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_TRUE(lock.WasKeptByAnother());
        EXPECT_EQ(error, EWOULDBLOCK);
    }
    other.Release();
    // The patience is the same as before; what differs is that the other process has let go, so
    // this attempt must succeed.
    const CFolderLock lock(folder.GetPath().c_str(), ShortPatience);
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_FALSE(lock.WasKeptByAnother());
}

TEST(FolderLock, AFolderThatIsNotThereIsNoLockKeptByAnother)
{
    const CTemporaryFolder folder("folder-lock");
    const CFolderLock lock((folder.GetPath() + "/missing").c_str(), ShortPatience);
    const int error = errno;
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.WasKeptByAnother());
    EXPECT_EQ(error, ENOENT);
}

} // namespace
