#include "Platform/Drawing/PixelMemory.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace Platform::Drawing {

namespace {

constexpr std::size_t LargePageBytes = std::size_t{2} << 20;
/// Every block starts this far from its header and from the last block.
constexpr std::size_t Alignment = 64;
/// What follows each block of a shared region before the next one: never
/// handed out, so that the address sanitizer sees a block overrun.
constexpr std::size_t GapBytes = Alignment;
/// Blocks from this size on come from regions backed by large pages.
constexpr std::size_t SharedFromBytes = std::size_t{64} << 10;
/// Blocks from this size on have a region of their own.
constexpr std::size_t OwnFromBytes = std::size_t{1} << 20;

enum class EKind : std::uint32_t
{
    Heap,
    Shared,
};

struct SRegion;

/// What precedes each block.
struct alignas(Alignment) SBlockHeader
{
    EKind kind;
    std::size_t bytes;
    SRegion* region; // the shared region the block was cut from
};

/// At the start of a shared region; the blocks follow it.
struct alignas(Alignment) SRegion
{
    std::size_t used;    // bytes cut from the region, this header included
    std::size_t touched; // bytes handed out since it was had: beyond them the region is zero
    std::size_t live;    // blocks not freed
};

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

/// A shared region: a large page of zeroed memory mapped at its boundary;
/// null when it cannot be had. Its pages are had when first touched.
void* MapRegion()
{
    const std::size_t asked = 2 * LargePageBytes;
    void* mapped = mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, LargePageBytes);
    // Only the aligned part stays mapped, so that it can be one large page.
    if (aligned > start)
        munmap(mapped, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + LargePageBytes), start + asked - (aligned + LargePageBytes));
    void* memory = reinterpret_cast<void*>(aligned);
    // A system without large pages says no: the memory is good all the same.
    madvise(memory, LargePageBytes, MADV_HUGEPAGE);
    return memory;
}

/// The shared regions' state; the newest region takes the next blocks.
struct SShared
{
    std::mutex lock;
    SRegion* newest = nullptr;
};

SShared& Shared()
{
    // Never destroyed: pictures may still be freed during the process's teardown.
    static SShared* shared = new SShared;
    return *shared;
}

void* AllocateAlone(std::size_t bytes, std::size_t alignment)
{
    const std::size_t taken = RoundUp(sizeof(SBlockHeader) + bytes, Alignment);
    void* memory = nullptr;
    if (posix_memalign(&memory, alignment, taken) != 0)
        return nullptr;
    // The whole large pages of a block of its own are asked for as such.
    const std::size_t whole = taken / LargePageBytes * LargePageBytes;
    if (alignment == LargePageBytes && whole != 0)
        madvise(memory, whole, MADV_HUGEPAGE);
    std::memset(memory, 0, taken);
    auto* header = static_cast<SBlockHeader*>(memory);
    header->kind = EKind::Heap;
    header->bytes = bytes;
    return header + 1;
}

void* AllocateShared(std::size_t bytes)
{
    const std::size_t taken = sizeof(SBlockHeader) + RoundUp(bytes, Alignment) + GapBytes;
    SShared& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    SRegion* region = shared.newest;
    if (region == nullptr || region->used + taken > LargePageBytes)
    {
        void* memory = MapRegion();
        // Without a region the block comes from the heap on its own.
        if (memory == nullptr)
            return AllocateAlone(bytes, Alignment);
        // The region given up goes once its last block does (it has blocks:
        // an empty region takes any shared block).
        region = new (memory) SRegion{sizeof(SRegion), sizeof(SRegion), 0};
        ASAN_POISON_MEMORY_REGION(region + 1, LargePageBytes - sizeof(SRegion));
        shared.newest = region;
    }
    unsigned char* start = reinterpret_cast<unsigned char*>(region) + region->used;
    ASAN_UNPOISON_MEMORY_REGION(start, sizeof(SBlockHeader) + bytes);
    // Memory handed out before and freed since is no longer zero.
    if (region->touched > region->used)
        std::memset(start, 0, std::min(sizeof(SBlockHeader) + bytes, region->touched - region->used));
    region->used += taken;
    region->touched = std::max(region->touched, region->used);
    ++region->live;
    auto* header = reinterpret_cast<SBlockHeader*>(start);
    header->kind = EKind::Shared;
    header->bytes = bytes;
    header->region = region;
    return header + 1;
}

void FreeShared(SBlockHeader* header)
{
    SRegion* region = header->region;
    SShared& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    ASAN_POISON_MEMORY_REGION(header, sizeof(SBlockHeader) + header->bytes);
    if (--region->live != 0)
        return;
    if (region == shared.newest)
    {
        region->used = sizeof(SRegion);
        return;
    }
    ASAN_UNPOISON_MEMORY_REGION(region, LargePageBytes);
    munmap(region, LargePageBytes);
}

} // namespace

void* CPixelMemory::Allocate(std::size_t bytes)
{
    // No header and rounding may overflow the size.
    if (bytes == 0 || bytes > PTRDIFF_MAX - LargePageBytes)
        return nullptr;
    if (bytes >= OwnFromBytes)
        return AllocateAlone(bytes, LargePageBytes);
    if (bytes >= SharedFromBytes)
        return AllocateShared(bytes);
    return AllocateAlone(bytes, Alignment);
}

void CPixelMemory::Free(void* block)
{
    if (block == nullptr)
        return;
    SBlockHeader* header = static_cast<SBlockHeader*>(block) - 1;
    if (header->kind == EKind::Shared)
        FreeShared(header);
    else
        std::free(header);
}

} // namespace Platform::Drawing
