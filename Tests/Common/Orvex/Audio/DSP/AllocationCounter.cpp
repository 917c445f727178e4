#include "Common/Orvex/Audio/DSP/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace {

/// Constant-initialised, so reading it never runs code that could allocate.
thread_local std::int64_t t_HeapCalls = 0;

void* Allocate(std::size_t size)
{
    ++t_HeapCalls;
    return std::malloc(size != 0 ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++t_HeapCalls;
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*))
        align = sizeof(void*);
    void* block = nullptr;
    return posix_memalign(&block, align, size != 0 ? size : 1) == 0 ? block : nullptr;
}

void Release(void* block)
{
    if (block == nullptr)
        return;
    ++t_HeapCalls;
    std::free(block);
}

void* OrThrow(void* block)
{
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }

namespace Orvex::Tests {

CAllocationCounter::CAllocationCounter() : m_Start(t_HeapCalls) {}

std::int64_t CAllocationCounter::GetCount() const
{
    return t_HeapCalls - m_Start;
}

CNoAllocationScope::CNoAllocationScope(std::string what) : m_What(std::move(what)) {}

CNoAllocationScope::~CNoAllocationScope()
{
    const std::int64_t calls = GetCount();
    EXPECT_EQ(calls, 0) << m_What << " made heap calls";
}

} // namespace Orvex::Tests
