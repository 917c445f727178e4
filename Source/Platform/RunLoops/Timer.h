#pragma once

#include <atomic>

namespace Platform::RunLoops {

class CRunLoop;

/// A run-loop timer: calls its callback on the thread of the run loop it was
/// added to, while that loop runs in one of the timer's modes, once its next
/// fire date has come on the run loops' clock (Clock.h).
///
/// A repeating timer (interval > 0) that fires late fires once and then on the
/// first multiple of its interval after now: ticks missed while the thread was
/// busy are dropped, never queued. A timer with an interval of 0 or less fires
/// once and is then invalidated.
///
/// Thread: the thread of its run loop. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference, and a
/// run loop holds one while the timer is added to it.
class CRunLoopTimer
{
public:
    /// Called with the timer and the info it was made with.
    using TCallback = void (*)(CRunLoopTimer* timer, void* info);

    /// A timer that first fires at `fireDate` (seconds on the run loops'
    /// clock), then every `interval` seconds. Null for a null callback.
    static CRunLoopTimer* Create(double fireDate, double interval, TCallback callback, void* info);

    CRunLoopTimer(const CRunLoopTimer&) = delete;
    CRunLoopTimer& operator=(const CRunLoopTimer&) = delete;

    void Retain();
    void Release();

    /// Takes the timer out of its run loop for good: it never fires again.
    void Invalidate();
    bool IsValid() const { return m_Valid; }
    double GetNextFireDate() const { return m_NextFireDate; }
    double GetInterval() const { return m_Interval; }

private:
    friend class CRunLoop;

    CRunLoopTimer(double fireDate, double interval, TCallback callback, void* info);
    ~CRunLoopTimer() = default;

    /// Sets the next fire date after a firing at `now`; false for a one-shot.
    bool Reschedule(double now);

    std::atomic<int> m_References{1};
    double m_NextFireDate;
    double m_Interval;
    TCallback m_Callback;
    void* m_Info;
    bool m_Valid = true;
    CRunLoop* m_RunLoop = nullptr; // the loop it is added to, if any
};

} // namespace Platform::RunLoops
