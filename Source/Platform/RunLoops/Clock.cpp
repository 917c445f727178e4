/*
 * Gives run loops their time, either from the system's steady clock or from a number that tests
 * set and advance. The switch and the test time sit in one process-wide SClock and are read and
 * written together under its lock, so a reader cannot pair the new switch with an old time.
 * Switching or advancing wakes nobody; it changes what the next GetAbsoluteTime returns.
 */
#include "Platform/RunLoops/Clock.h"

#include <chrono>
#include <mutex>

namespace Platform::RunLoops {

namespace {

struct SClock
{
    std::mutex lock;
    bool testClock = false;
    double testNow = 0.0;
};

SClock& GetClock()
{
    // Built on the first call, which C++ makes thread-safe, so the clock also works during the
    // static initialisation of other code.
    static SClock clock;
    return clock;
}

double GetSystemTime()
{
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

double GetAbsoluteTime()
{
    SClock& clock = GetClock();
    {
        // The inner block ends the lock before the system clock is read, which needs none of the
        // shared state.
        const std::lock_guard<std::mutex> guard(clock.lock);
        if (clock.testClock)
            return clock.testNow;
    }
    return GetSystemTime();
}

void UseTestClock(double start)
{
    SClock& clock = GetClock();
    const std::lock_guard<std::mutex> guard(clock.lock);
    clock.testClock = true;
    // Also restarts a test clock already in use, and may set it back.
    clock.testNow = start;
}

void AdvanceTestClock(double seconds)
{
    SClock& clock = GetClock();
    const std::lock_guard<std::mutex> guard(clock.lock);
    // Ignoring negative amounts keeps the test time from running backwards: started at 100, it
    // reads 100.5 after 0.5 and still 100.5 after -1.
    if (clock.testClock && seconds > 0.0)
        clock.testNow += seconds;
}

void UseSystemClock()
{
    SClock& clock = GetClock();
    const std::lock_guard<std::mutex> guard(clock.lock);
    // The old test time stays behind but is not read again, as UseTestClock sets a new one.
    clock.testClock = false;
}

bool IsTestClockInUse()
{
    SClock& clock = GetClock();
    const std::lock_guard<std::mutex> guard(clock.lock);
    return clock.testClock;
}

} // namespace Platform::RunLoops
