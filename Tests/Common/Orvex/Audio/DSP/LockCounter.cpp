#include "Common/Orvex/Audio/DSP/LockCounter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <utility>

namespace {

/// Constant-initialised, so counting never runs code that could lock.
thread_local std::int64_t t_Locks = 0;
thread_local std::int64_t t_Guards = 0;

/// The next definition of `name` after this program's own: the sanitizer
/// run time's or the system library's. Looked up on first use, so nothing runs
/// before the libraries are loaded.
template <class Function>
Function NextDefinition(std::atomic<Function>& cache, const char* name)
{
    Function function = cache.load(std::memory_order_acquire);
    if (function == nullptr)
    {
        function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        cache.store(function, std::memory_order_release);
    }
    return function;
}

using MutexLock = int (*)(pthread_mutex_t*);
using GuardAcquire = int (*)(std::int64_t*);

std::atomic<MutexLock> g_MutexLock{nullptr};
std::atomic<GuardAcquire> g_GuardAcquire{nullptr};

} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    ++t_Locks;
    return NextDefinition(g_MutexLock, "pthread_mutex_lock")(mutex);
}

extern "C" int __cxa_guard_acquire(std::int64_t* guard)
{
    ++t_Guards;
    return NextDefinition(g_GuardAcquire, "__cxa_guard_acquire")(guard);
}

namespace Orvex::Tests {

CNoLockScope::CNoLockScope(std::string what)
    : m_What(std::move(what)), m_StartLocks(t_Locks), m_StartGuards(t_Guards)
{
}

CNoLockScope::~CNoLockScope()
{
    const std::int64_t locks = t_Locks - m_StartLocks;
    const std::int64_t guards = t_Guards - m_StartGuards;
    EXPECT_EQ(locks, 0) << m_What << " locked a mutex";
    EXPECT_EQ(guards, 0) << m_What << " built a function-local static";
}

} // namespace Orvex::Tests
