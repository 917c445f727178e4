#pragma once

#include "Orvex/Core/System/ConditionFlag.h"

namespace Orvex::System {

/// An auto-reset event: Set wakes one waiter, and a Wait that finds the event set
/// consumes the signal. A timed Wait never consumes it: when a Set ends a timed
/// wait, the event stays set and the next Wait returns at once and clears it.
/// Time-outs are in milliseconds; a negative time-out waits without limit. A timed
/// Wait also returns true when its deadline passes, so a true result of a timed
/// wait is no proof that the event was set. The deadline is wall-clock time.
/// Thread: any. Real-time safe: no (Wait blocks; Set takes a mutex).
class CWaitableEvent
{
public:
    explicit CWaitableEvent(bool initialState);
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;
    virtual ~CWaitableEvent();

    /// Sets the event and wakes one waiter; false when the wake-up failed.
    bool Set();
    /// True at once when set, clearing it. Otherwise waits until it is set and
    /// clears it (negative `timeoutMs`), or until it is set or the time-out has
    /// passed; false only when the system wait fails.
    bool Wait(int timeoutMs);

private:
    CConditionFlag m_Flag;
};

} // namespace Orvex::System
