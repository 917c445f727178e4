#pragma once

#include "Orvex/Core/System/CriticalSection.h"

namespace Orvex::System {

/// Scope guard for a thread that must not wait: takes the critical section on
/// construction only when it can at once (free, or already the calling
/// thread's), and releases it on destruction only when it took it.
/// Thread: the one that built it. Real-time safe: yes (never waits).
/// Ownership: the lock is borrowed and must outlive the guard.
class CTryAutoLock
{
public:
    explicit CTryAutoLock(CCriticalSection& lock) : m_Lock(lock), m_Locked(lock.TryLock()) {}
    CTryAutoLock(const CTryAutoLock&) = delete;
    CTryAutoLock& operator=(const CTryAutoLock&) = delete;
    ~CTryAutoLock()
    {
        if (m_Locked)
            m_Lock.Unlock();
    }

    /// Whether the guard holds the lock.
    bool IsLocked() const { return m_Locked; }

private:
    CCriticalSection& m_Lock;
    const bool m_Locked;
};

} // namespace Orvex::System
