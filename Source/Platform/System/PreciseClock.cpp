#include "Platform/System/PreciseClock.h"

#include <ctime>

namespace Platform {

std::uint64_t GetPreciseTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL + static_cast<std::uint64_t>(now.tv_nsec);
}

SPreciseTimeBase GetPreciseTimeBase()
{
    // The monotonic clock already counts nanoseconds.
    return SPreciseTimeBase{1, 1};
}

} // namespace Platform
