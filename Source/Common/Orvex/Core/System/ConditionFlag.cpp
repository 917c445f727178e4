/*
 * Implements a flag that threads can wait for, on a POSIX mutex and condition variable. Raise,
 * Lower and Wait hold the mutex while they use the flag, and the two private wait loops rely on
 * Wait having locked it.
 */
#include "Orvex/Core/System/ConditionFlag.h"

#include <cerrno>

namespace Orvex::System {

namespace {

constexpr long NanosecondsPerSecond = 1000000000L;

} // namespace

timespec ComputeWaitDeadline(const Platform::STimeOfDay& now, int timeoutMs)
{
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(now.seconds + timeoutMs / 1000);
    // With microseconds below 1000000 the sum stays under two seconds, so one carry is enough:
    // 900000 us plus 1250 ms gives 1150000000 ns, which becomes 150000000 ns and one more second.
    deadline.tv_nsec = now.microseconds * 1000L + static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= NanosecondsPerSecond)
    {
        deadline.tv_nsec -= NanosecondsPerSecond;
        deadline.tv_sec += 1;
    }
    return deadline;
}

CConditionFlag::CConditionFlag(bool initialState) : m_Flag(initialState)
{
    pthread_cond_init(&m_Condition, nullptr);
    pthread_mutex_init(&m_Mutex, nullptr);
}

CConditionFlag::~CConditionFlag()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

bool CConditionFlag::Raise(bool wakeAll)
{
    pthread_mutex_lock(&m_Mutex);
    // Set under the mutex, so that a waiter cannot miss the wake-up between finding the flag clear
    // and starting to wait.
    m_Flag = true;
    const int result = wakeAll ? pthread_cond_broadcast(&m_Condition) : pthread_cond_signal(&m_Condition);
    pthread_mutex_unlock(&m_Mutex);
    return result == 0;
}

void CConditionFlag::Lower()
{
    pthread_mutex_lock(&m_Mutex);
    m_Flag = false;
    pthread_mutex_unlock(&m_Mutex);
}

bool CConditionFlag::Wait(int timeoutMs, bool consume)
{
    pthread_mutex_lock(&m_Mutex);
    bool result = true;
    if (m_Flag)
    {
        if (consume)
            m_Flag = false;
    }
    else if (timeoutMs < 0)
    {
        // The wait returns with the mutex held, so no other thread can consume the flag before it
        // is cleared here.
        result = WaitUntilSet();
        if (result && consume)
            m_Flag = false;
    }
    else
    {
        result = WaitUntilSetOr(ComputeWaitDeadline(Platform::GetTimeOfDay(), timeoutMs));
    }
    pthread_mutex_unlock(&m_Mutex);
    return result;
}

bool CConditionFlag::WaitUntilSet()
{
    // A wait may end spuriously, or after another waiter has consumed the flag, so the flag is
    // tested again.
    while (!m_Flag)
    {
        if (pthread_cond_wait(&m_Condition, &m_Mutex) != 0)
            return false;
    }
    return true;
}

bool CConditionFlag::WaitUntilSetOr(const timespec& deadline)
{
    // Reaching the deadline is a success too: callers tell a set flag from a
    // time-out by what they find, not by the result.
    while (!m_Flag)
    {
        // The deadline is absolute, so early wake-ups do not lengthen the wait.
        const int result = pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline);
        if (result == ETIMEDOUT)
            return true;
        if (result != 0)
            return false;
    }
    return true;
}

} // namespace Orvex::System
