/*
 * Checks what the stopwatch reads before a start and after a reset, and how it converts between
 * nanosecond ticks and milliseconds.
 */
#include "Orvex/Core/System/PreciseCPUWatch.h"

#include <gtest/gtest.h>

using Orvex::System::CPreciseCPUWatch;

TEST(PreciseCPUWatchTests, ReadsZeroUntilStartedAndStandsStillAfterReset)
{
    CPreciseCPUWatch watch;
    EXPECT_EQ(0u, watch.GetElapsedTicks());

    watch.Start();
    const auto first = watch.GetElapsedTicks();
    EXPECT_LE(first, watch.GetElapsedTicks()) << "the clock is monotonic";

    watch.Reset();
    EXPECT_EQ(0u, watch.GetElapsedTicks());
    EXPECT_EQ(0.0, watch.GetElapsedMs());
}

TEST(PreciseCPUWatchTests, ConvertsBetweenTicksAndMilliseconds)
{
    // The monotonic clock counts nanoseconds.
    const CPreciseCPUWatch watch;
    EXPECT_EQ(1000000u, watch.MsToTicks(1));
    EXPECT_EQ(40000000u, watch.MsToTicks(40));
    // A negative time is clamped to zero; converted to unsigned ticks it would otherwise become a
    // huge number.
    EXPECT_EQ(0u, watch.MsToTicks(-5));
    // Part milliseconds are cut off, not rounded: 2999999 / 1000000 gives 2.
    EXPECT_EQ(2, watch.TicksToMs(2999999));
    EXPECT_EQ(0, watch.TicksToMs(999999));
}
