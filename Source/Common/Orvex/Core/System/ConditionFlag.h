#pragma once

#include "Platform/System/WallClock.h"

#include <ctime>
#include <pthread.h>

namespace Orvex::System {

/// The absolute wall-clock deadline of a timed wait of `timeoutMs` milliseconds
/// (>= 0) started at `now`.
/// Thread: any. Real-time safe: yes.
timespec ComputeWaitDeadline(const Platform::STimeOfDay& now, int timeoutMs);

/// A bool flag guarded by a private mutex, with a condition to wait for it: the
/// common state of `CEvent` and `CWaitableEvent`.
/// Thread: any. Real-time safe: no (waits; Raise and Lower take the mutex).
class CConditionFlag
{
public:
    explicit CConditionFlag(bool initialState);
    CConditionFlag(const CConditionFlag&) = delete;
    CConditionFlag& operator=(const CConditionFlag&) = delete;
    virtual ~CConditionFlag();

    /// Sets the flag and wakes every waiter (`wakeAll`) or one; returns whether
    /// the wake-up call succeeded.
    bool Raise(bool wakeAll);
    /// Clears the flag.
    void Lower();

    /// Returns true at once when the flag is set, clearing it with `consume`.
    /// A negative `timeoutMs` waits until the flag is set (and consumes it in the
    /// same way); false only when the system wait fails. Otherwise waits until the
    /// flag is set or the wall-clock deadline passes, and returns true either way
    /// without touching the flag: false only when the system wait fails.
    /// Units: milliseconds.
    bool Wait(int timeoutMs, bool consume);

private:
    bool WaitUntilSet();
    bool WaitUntilSetOr(const timespec& deadline);

    pthread_cond_t m_Condition;
    pthread_mutex_t m_Mutex;
    bool m_Flag;
};

} // namespace Orvex::System
