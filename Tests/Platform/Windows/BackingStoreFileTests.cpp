// What a backing store's picture writer leaves at a path it cannot write.

#include "Platform/Windows/BackingStore.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Platform::Windows::CBackingStore;

// Only a file the writer made itself is removed after a failure: a link to a
// device that refuses the bytes stays, and so does the device.
TEST(BackingStoreFile, AFailedWriteRemovesNothingItDidNotMake)
{
    CBackingStore store;
    store.Resize(4, 3);
    Orvex::Tests::CTemporaryFolder folder;
    const std::filesystem::path link = folder.Join("full.png");
    std::filesystem::create_symlink("/dev/full", link);
    EXPECT_FALSE(store.WriteToPNG(link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
