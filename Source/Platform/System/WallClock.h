#pragma once

namespace Platform {

/// A wall-clock time: whole seconds since the epoch and the microseconds within
/// that second (0 to 999999).
struct STimeOfDay
{
    long long seconds;
    long microseconds;
};

/// The current time of day. It follows changes of the system clock.
/// Thread: any. Real-time safe: yes.
STimeOfDay GetTimeOfDay();

} // namespace Platform
