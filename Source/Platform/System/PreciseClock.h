#pragma once

#include <cstdint>

namespace Platform {

/// The conversion of precise-clock ticks to nanoseconds:
/// nanoseconds = ticks × numer / denom.
struct SPreciseTimeBase
{
    std::uint32_t numer;
    std::uint32_t denom;
};

/// The tick count of the monotonic high-resolution clock, which changes of the
/// system clock do not move. Units: ticks of `GetPreciseTimeBase`.
/// Thread: any. Real-time safe: yes.
std::uint64_t GetPreciseTicks();

/// The time base of `GetPreciseTicks`. Thread: any. Real-time safe: yes.
SPreciseTimeBase GetPreciseTimeBase();

} // namespace Platform
