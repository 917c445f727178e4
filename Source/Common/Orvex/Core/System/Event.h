#pragma once

#include "Orvex/Core/System/ConditionFlag.h"

namespace Orvex::System {

/// A manual-reset event: once set, every Wait passes until Reset.
/// Time-outs are in milliseconds; a negative time-out waits without limit. A timed
/// Wait also returns true when its deadline passes, so a true result of a timed
/// wait is no proof that the event was set. The deadline is wall-clock time: a
/// change of the system clock moves it.
/// Thread: any. Real-time safe: no (Wait blocks; Set and Reset take a mutex).
class CEvent
{
public:
    explicit CEvent(bool initialState);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    virtual ~CEvent();

    /// Sets the event and wakes every waiter; false when the wake-up failed.
    bool Set();
    /// Clears the event; always true.
    bool Reset();
    /// True at once when set (the event stays set). Otherwise waits until it is
    /// set (negative `timeoutMs`) or until it is set or the time-out has passed;
    /// false only when the system wait fails.
    bool Wait(int timeoutMs);

private:
    CConditionFlag m_Flag;
};

} // namespace Orvex::System
