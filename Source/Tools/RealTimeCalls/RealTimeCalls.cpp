/*
 * Counts heap calls, lock acquisitions and guarded static constructions per thread while still
 * carrying them out. The forms of `new` and `delete` meet in three helpers built on the C
 * allocator, so a block from any form here can be released by any other. The lock and guard
 * functions count first and then forward to the definition that `NextDefinition` finds. The
 * counters are thread-local and so need no synchronisation.
 */
#include "Tools/RealTimeCalls/RealTimeCalls.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so counting never runs code that could allocate or
// lock.
thread_local std::int64_t t_HeapCalls = 0;
// Counted on entry, so a lock that is free at once counts as well.
thread_local std::int64_t t_LockWaits = 0;
// Code checks a static's guard before calling the run-time library, so passes after its
// construction normally add nothing.
thread_local std::int64_t t_StaticGuards = 0;

void* Allocate(std::size_t size)
{
    ++t_HeapCalls;
    // `malloc(0)` may return null, which `OrThrow` would take for a failure, so an empty request
    // gets one byte.
    return std::malloc(size != 0 ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++t_HeapCalls;
    std::size_t align = static_cast<std::size_t>(alignment);
    // `posix_memalign` accepts no alignment below the size of a pointer: with 8-byte pointers, a
    // request for 4 is raised to 8.
    if (align < sizeof(void*))
        align = sizeof(void*);
    void* block = nullptr;
    return posix_memalign(&block, align, size != 0 ? size : 1) == 0 ? block : nullptr;
}

void Release(void* block)
{
    // Deleting null is allowed and does nothing, so it is not counted.
    if (block == nullptr)
        return;
    ++t_HeapCalls;
    // `free` takes blocks from both `malloc` and `posix_memalign`, which is why the delete
    // operators can ignore size and alignment.
    std::free(block);
}

// Used by the throwing forms only; the `nothrow` forms hand null to their caller.
void* OrThrow(void* block)
{
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

/// The next definition of `name` after the program's own: the sanitizer run
/// time's or the system library's. Looked up on first use, so nothing runs
/// before the libraries are loaded.
template <class Function>
Function NextDefinition(std::atomic<Function>& cache, const char* name)
{
    Function function = cache.load(std::memory_order_acquire);
    if (function == nullptr)
    {
        // `RTLD_NEXT` skips the definition in this program, which would otherwise call itself for
        // ever. Two threads may both do the lookup, but they store the same address. A mutex here
        // would lead back into the replaced lock function.
        function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        cache.store(function, std::memory_order_release);
    }
    return function;
}

using MutexLock = int (*)(pthread_mutex_t*);
using RWLock = int (*)(pthread_rwlock_t*);
using GuardAcquire = int (*)(std::int64_t*);

// Null means not looked up yet.
std::atomic<MutexLock> g_MutexLock{nullptr};
std::atomic<RWLock> g_ReadLock{nullptr};
std::atomic<RWLock> g_WriteLock{nullptr};
std::atomic<GuardAcquire> g_GuardAcquire{nullptr};

} // namespace

void* operator new(std::size_t size)
{
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size)
{
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(block);
}

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    ++t_LockWaits;
    return NextDefinition(g_MutexLock, "pthread_mutex_lock")(mutex);
}

extern "C" int pthread_rwlock_rdlock(pthread_rwlock_t* lock) noexcept
{
    ++t_LockWaits;
    return NextDefinition(g_ReadLock, "pthread_rwlock_rdlock")(lock);
}

extern "C" int pthread_rwlock_wrlock(pthread_rwlock_t* lock) noexcept
{
    ++t_LockWaits;
    return NextDefinition(g_WriteLock, "pthread_rwlock_wrlock")(lock);
}

// The result is passed on unchanged, because it tells the caller whether it has to construct the
// static or finds it done.
extern "C" int __cxa_guard_acquire(std::int64_t* guard)
{
    ++t_StaticGuards;
    return NextDefinition(g_GuardAcquire, "__cxa_guard_acquire")(guard);
}

namespace RealTimeCalls {

std::int64_t HeapCalls()
{
    return t_HeapCalls;
}

std::int64_t LockWaits()
{
    return t_LockWaits;
}

std::int64_t StaticGuards()
{
    return t_StaticGuards;
}

} // namespace RealTimeCalls
