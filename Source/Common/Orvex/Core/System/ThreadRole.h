#pragma once

#include "Orvex/Core/System/Thread.h"

#include <atomic>
#include <cassert>

namespace Orvex::System {

/// A role that one thread plays at a time (the GUI thread of an editor, the
/// audio thread while the host renders), named by the code that knows which
/// thread it is, so that the operations whose contract names the role can
/// check their caller (`ORVEX_ASSERT_THREAD`). A role nobody plays yet admits
/// every caller: a contract is checked from the moment its thread is known.
/// Thread: any. Real-time safe: yes (one atomic load or store).
class CThreadRole
{
public:
    /// The calling thread plays the role from now on.
    void Take() { m_Thread.store(CThread::GetCurrentThreadId(), std::memory_order_relaxed); }
    /// Nobody plays the role any more.
    void Drop() { m_Thread.store(CThread::ThreadId{}, std::memory_order_relaxed); }
    /// Whether the calling thread plays the role (false while nobody does).
    bool IsCaller() const
    {
        const CThread::ThreadId thread = m_Thread.load(std::memory_order_relaxed);
        return thread != CThread::ThreadId{} && CThread::IsSameThread(thread, CThread::GetCurrentThreadId());
    }
    /// Whether the calling thread may act in the role: it plays it, or nobody
    /// does yet.
    bool AdmitsCaller() const
    {
        return m_Thread.load(std::memory_order_relaxed) == CThread::ThreadId{} || IsCaller();
    }

private:
    std::atomic<CThread::ThreadId> m_Thread{};
};

/// Whether this build checks thread contracts: debug builds do, release
/// builds compile the checks out.
#ifdef NDEBUG
constexpr bool ChecksThreadContracts = false;
#else
constexpr bool ChecksThreadContracts = true;
#endif

/// Plays a role for the life of the scope, in builds that check thread
/// contracts only: the audio thread is whichever thread the host renders on,
/// and a release build does not pay for naming it on every block.
/// Thread: the one that plays the role. Real-time safe: yes.
class CThreadRoleScope
{
public:
    explicit CThreadRoleScope(CThreadRole& role) : m_Role(role)
    {
        if constexpr (ChecksThreadContracts)
            m_Role.Take();
    }
    ~CThreadRoleScope()
    {
        if constexpr (ChecksThreadContracts)
            m_Role.Drop();
    }
    CThreadRoleScope(const CThreadRoleScope&) = delete;
    CThreadRoleScope& operator=(const CThreadRoleScope&) = delete;

private:
    CThreadRole& m_Role;
};

} // namespace Orvex::System

/// Checks, in debug builds, that the caller may act in `role` (a
/// `CThreadRole`); compiled out in release builds, like `assert`.
#define ORVEX_ASSERT_THREAD(role) assert((role).AdmitsCaller())
