/*
 * Tracks live heap bytes and their peak through sanitizer hooks while a CHeapPeak exists. The
 * counters are global and shared by all threads, so a second watch would reset the first. Without
 * a sanitizer nothing is hooked and the peak stays 0.
 */
#include "Support/HeapPeak.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_TESTS_HEAP_HOOKS 1
// The sanitizers' allocator interface, which not every compiler ships a
// header of.
extern "C"
{
    int __sanitizer_install_malloc_and_free_hooks(void (*allocate)(const volatile void*, std::size_t),
                                                  void (*free)(const volatile void*));
    std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace Orvex::Tests {

namespace {

std::atomic<bool> g_Watching{false};
std::atomic<std::int64_t> g_Held{0};
std::atomic<std::int64_t> g_Peak{0};

#ifdef ORVEX_TESTS_HEAP_HOOKS
void OnAllocate(const volatile void*, std::size_t size)
{
    if (!g_Watching.load(std::memory_order_relaxed))
        return;
    // fetch_add returns the old total, so the size is added again: 100 held plus 50 gives 150.
    const std::int64_t held = g_Held.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
    std::int64_t peak = g_Peak.load();
    // A failed exchange reloads peak, so the loop ends once this or another thread has stored a
    // value at least as high.
    while (held > peak && !g_Peak.compare_exchange_weak(peak, held))
    {
    }
}

void OnFree(const volatile void* pointer)
{
    if (g_Watching.load(std::memory_order_relaxed) && pointer != nullptr)
        g_Held.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)));
}

// The hooks cannot be taken back: they are put in once and count only while
// a watch lives.
bool InstallHooks()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnAllocate, &OnFree) != 0;
    return installed;
}
#else
bool InstallHooks()
{
    return false;
}
#endif

} // namespace

CHeapPeak::CHeapPeak()
{
    InstallHooks();
    // Cleared before watching starts, so no counted allocation is wiped.
    g_Held = 0;
    g_Peak = 0;
    g_Watching = true;
}

CHeapPeak::~CHeapPeak()
{
    g_Watching = false;
}

bool CHeapPeak::IsCounting()
{
    return InstallHooks();
}

std::uint64_t CHeapPeak::GetPeakBytes() const
{
    return static_cast<std::uint64_t>(std::max<std::int64_t>(g_Peak.load(), 0));
}

} // namespace Orvex::Tests
