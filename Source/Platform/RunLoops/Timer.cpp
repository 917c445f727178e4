/*
 * Keeps a timer's reference count, validity and next fire date; the run loop calls Reschedule
 * before each callback and Invalidate after a one-shot's.
 */
#include "Platform/RunLoops/Timer.h"

#include "Platform/RunLoops/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace Platform::RunLoops {

CRunLoopTimer* CRunLoopTimer::Create(double fireDate, double interval, TCallback callback, void* info)
{
    if (callback == nullptr)
        return nullptr;
    return new CRunLoopTimer(fireDate, interval, callback, info);
}

CRunLoopTimer::CRunLoopTimer(double fireDate, double interval, TCallback callback, void* info)
    : m_NextFireDate(fireDate), m_Interval(interval), m_Callback(callback), m_Info(info)
{
}

void CRunLoopTimer::Retain()
{
    m_References.fetch_add(1, std::memory_order_relaxed);
}

void CRunLoopTimer::Release()
{
    // Release ordering on each decrement and acquire on the last make other threads' earlier
    // writes visible before the delete.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void CRunLoopTimer::Invalidate()
{
    m_Valid = false;
    // Drop may give back the last reference and delete this timer, so no member may be touched
    // after it.
    if (m_RunLoop != nullptr)
        m_RunLoop->Drop(this);
}

bool CRunLoopTimer::Reschedule(double now)
{
    if (!(m_Interval > 0.0))
        return false;
    // The first multiple of the interval after now: what fell due meanwhile
    // is dropped.
    const double missed = std::max(std::floor((now - m_NextFireDate) / m_Interval), 0.0);
    // Due at 10 with interval 2 and now 15: two further ticks were missed, so the date moves by 3
    // intervals to 16.
    m_NextFireDate += m_Interval * (missed + 1.0);
    // Rounding can leave the sum at or before now, which would make the timer due again at once.
    if (m_NextFireDate <= now)
        m_NextFireDate = now + m_Interval;
    return true;
}

} // namespace Platform::RunLoops
