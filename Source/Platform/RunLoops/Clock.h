#pragma once

namespace Platform::RunLoops {

// The clock that run-loop timers read. By default it is the monotonic clock of
// the system, which changes of the wall-clock time do not move. Tests switch
// to a clock of their own that stands still until they advance it, so timers
// fire exactly when a test says.
// Thread: any. Real-time safe: no (a short lock).

/// Now, in seconds from an arbitrary start that stays the same for the process
/// (or for the test clock, from the time it was started at).
double GetAbsoluteTime();

/// From now on the clock reads `start` until advanced.
void UseTestClock(double start);
/// Moves the test clock on by `seconds` (nothing for a negative amount or while
/// the system clock is in use).
void AdvanceTestClock(double seconds);
/// Back to the system clock.
void UseSystemClock();
/// True while the test clock is in use.
bool IsTestClockInUse();

} // namespace Platform::RunLoops
