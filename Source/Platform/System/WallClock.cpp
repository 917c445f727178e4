/*
 * Reads the wall clock through gettimeofday and passes on its seconds and microseconds.
 */
#include "Platform/System/WallClock.h"

#include <sys/time.h>

namespace Platform {

STimeOfDay GetTimeOfDay()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return STimeOfDay{static_cast<long long>(now.tv_sec), static_cast<long>(now.tv_usec)};
}

} // namespace Platform
