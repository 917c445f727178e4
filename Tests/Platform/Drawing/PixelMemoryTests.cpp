#include "Platform/Drawing/PixelMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Platform::Drawing {
namespace {

// Sizes on both sides of where blocks move from the heap to shared regions
// and to regions of their own; the seven of a knob's film strip fill more
// than one shared region.
const std::vector<std::size_t> BlockSizes = {
    1,      4096,   (64u << 10) - 1, 64u << 10, 339968,           339968,   339968, 339968, 339968,
    339968, 339968, (1u << 20) - 64, 1u << 20,  862u * 614u * 4u, 5u << 20, 100,    200000};

bool IsZero(const unsigned char* bytes, std::size_t size)
{
    return std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == 0; });
}

bool Holds(const unsigned char* bytes, std::size_t size, unsigned char value)
{
    return std::all_of(bytes, bytes + size, [value](unsigned char byte) { return byte == value; });
}

TEST(PixelMemory, BlocksAreZeroedAlignedAndApart)
{
    std::vector<unsigned char*> blocks;
    for (const std::size_t size : BlockSizes)
    {
        auto* block = static_cast<unsigned char*>(CPixelMemory::Allocate(size));
        ASSERT_NE(nullptr, block) << size;
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % 64u) << size;
        EXPECT_TRUE(IsZero(block, size)) << size;
        std::memset(block, static_cast<int>(blocks.size() + 1), size);
        blocks.push_back(block);
    }
    // No block was written over by another's filling.
    for (std::size_t index = 0; index < blocks.size(); ++index)
        EXPECT_TRUE(Holds(blocks[index], BlockSizes[index], static_cast<unsigned char>(index + 1))) << index;
    for (unsigned char* block : blocks)
        CPixelMemory::Free(block);
}

// Memory written and freed is zero again when it is handed out next, whether
// the region it lies in emptied or only some of its blocks went.
TEST(PixelMemory, MemoryFreedAndHadAgainIsZeroed)
{
    for (int round = 0; round < 3; ++round)
    {
        std::vector<unsigned char*> blocks;
        for (const std::size_t size : BlockSizes)
        {
            auto* block = static_cast<unsigned char*>(CPixelMemory::Allocate(size));
            ASSERT_NE(nullptr, block);
            EXPECT_TRUE(IsZero(block, size)) << "round " << round << ", " << size << " bytes";
            std::memset(block, 0xA5, size);
            blocks.push_back(block);
        }
        // Every other block first, a block had while the rest still live,
        // then the rest.
        for (std::size_t index = 0; index < blocks.size(); index += 2)
            CPixelMemory::Free(blocks[index]);
        auto* between = static_cast<unsigned char*>(CPixelMemory::Allocate(339968));
        ASSERT_NE(nullptr, between);
        EXPECT_TRUE(IsZero(between, 339968));
        std::memset(between, 0x5A, 339968);
        for (std::size_t index = 1; index < blocks.size(); index += 2)
            CPixelMemory::Free(blocks[index]);
        CPixelMemory::Free(between);
    }
}

TEST(PixelMemory, NoBytesOrTooManyGiveNoBlock)
{
    EXPECT_EQ(nullptr, CPixelMemory::Allocate(0));
    EXPECT_EQ(nullptr, CPixelMemory::Allocate(SIZE_MAX));
    EXPECT_EQ(nullptr, CPixelMemory::Allocate(SIZE_MAX / 2));
    CPixelMemory::Free(nullptr);
}

} // namespace
} // namespace Platform::Drawing
