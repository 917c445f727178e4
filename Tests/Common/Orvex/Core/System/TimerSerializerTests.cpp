/*
 * Checks how many timers share one underlying timer. Periods are rounded up to tens, the
 * underlying timer runs at their greatest common divisor, and each command is run after its own
 * number of base ticks. Starting or stopping a timer may change that base and so restart the
 * underlying timer. The fake provider records the periods it was started with and ticks by hand,
 * so every run can be counted.
 */
#include "Orvex/Core/System/TimerSerializer.h"

#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <vector>

using Orvex::Core::ICommand;
using Orvex::System::CTimerSerializer;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::CTestCommand;

namespace {

/// The base period of a fresh serializer after starting timers of these periods.
int BasePeriodFor(std::initializer_list<int> periods)
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    // Sized once and never grown, so the addresses given to the serializer stay valid.
    std::vector<CTestCommand> commands(periods.size());
    std::size_t i = 0;
    for (const int period : periods)
        serializer.StartTimer(period, &commands[i++]);
    // No rounded period is negative, so -1 shows plainly that the underlying timer is not running.
    return provider.IsTiming(&serializer) ? provider.GetPeriod(&serializer) : -1;
}

struct TimerSerializerTests : ::testing::Test
{
    CFakeTimerProvider provider;
    CTimerSerializer serializer{&provider};
};

} // namespace

TEST_F(TimerSerializerTests, RoundsPeriodsUpToStepsOfTenMilliseconds)
{
    // Exact multiples of ten stay as they are, and others go up to the next one: 101 becomes 110.
    // Zero and negative periods become 10, so the base can never be zero.
    const struct
    {
        int period;
        int rounded;
    } cases[] = {{15, 20}, {101, 110}, {50, 50}, {5, 10}, {10, 10}, {0, 10}, {-7, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.rounded, BasePeriodFor({c.period})) << "period " << c.period;
}

TEST_F(TimerSerializerTests, BasePeriodIsTheGreatestCommonDivisorOfThePeriods)
{
    EXPECT_EQ(10, BasePeriodFor({50, 120}));
    EXPECT_EQ(20, BasePeriodFor({40, 60}));
    EXPECT_EQ(30, BasePeriodFor({60, 90}));
    // Rounding comes before the divisor is taken: 20 and 110 share 10, while the raw 15 and 101
    // would share only 1.
    EXPECT_EQ(10, BasePeriodFor({15, 101})); // 20 and 110
}

TEST_F(TimerSerializerTests, BaseChangesRestartTheUnderlyingTimerAndTheLastStopEndsIt)
{
    CTestCommand listener;
    serializer.GetEnableChangedEventProvider().AddListener(&listener);
    CTestCommand every60;
    CTestCommand every90;

    serializer.StartTimer(60, &every60);
    serializer.StartTimer(90, &every90);
    // The first timer sets the base to 60. The second lowers it to 30, the greatest common divisor
    // of 60 and 90, which needs a restart.
    EXPECT_EQ((std::vector<int>{60, 30}), provider.startedPeriods);
    // The very first start counts too: two starts with two notices each make four.
    EXPECT_EQ(4, listener.runs) << "each restart disables and enables";

    ICommand* stopped = &every90;
    serializer.StopTimer(stopped, false);
    // With the 90 gone only 60 is left, so the base goes up again.
    EXPECT_EQ(60, provider.GetPeriod(&serializer));

    serializer.StartTimer(60, &every90); // same base: no restart
    // The three starts are 60, 30 and 60. The command called every90 now has a period of 60, which
    // leaves the base alone.
    EXPECT_EQ(3u, provider.startedPeriods.size());

    serializer.StopTimer(stopped, false);
    stopped = &every60;
    serializer.StopTimer(stopped, false);
    EXPECT_FALSE(provider.IsTiming(&serializer));

    serializer.StartTimer(70, &every60);
    // A leftover base of 60 would show here as 10, the greatest common divisor of 60 and 70.
    EXPECT_EQ(70, provider.GetPeriod(&serializer)) << "no base left over from before";
    serializer.GetEnableChangedEventProvider().RemoveListener(&listener);
}

TEST_F(TimerSerializerTests, EachCommandRunsOncePerPeriodOfBaseTicks)
{
    CTestCommand every20;
    CTestCommand every30;
    serializer.StartTimer(20, &every20);
    serializer.StartTimer(30, &every30);

    for (int tick = 0; tick < 6; ++tick)
        provider.Tick();
    // The base is 10, so in six ticks one command runs at ticks 2, 4 and 6 and the other at 3 and
    // 6.
    EXPECT_EQ(3, every20.runs);
    EXPECT_EQ(2, every30.runs);

    provider.Tick();
    // Tick 7 has already counted towards both periods. Without the reset the shorter timer would
    // run at tick 8; with it, two more ticks are needed.
    serializer.ResetCounters(); // both wait a full period again
    provider.Tick();
    EXPECT_EQ(3, every20.runs);
    provider.Tick();
    EXPECT_EQ(4, every20.runs);
    EXPECT_EQ(2, every30.runs);
}

TEST_F(TimerSerializerTests, ACommandStartedTwiceRunsTwiceAndReleaseRemovesBothEntries)
{
    CTestCommand twice;
    serializer.StartTimer(10, &twice);
    serializer.StartTimer(10, &twice);
    provider.Tick();
    EXPECT_EQ(2, twice.runs);

    ICommand* stopped = &twice;
    serializer.StopTimer(stopped, false);
    provider.Tick();
    // Two runs from the first tick and one from the entry that remains.
    EXPECT_EQ(3, twice.runs) << "one StopTimer removes one entry";

    std::atomic<bool> deleted{false};
    ICommand* released = new CTestCommand(nullptr, &deleted);
    serializer.StartTimer(10, released);
    serializer.StartTimer(10, released);
    // Both entries have to go before the command is deleted, and the caller's pointer is set to
    // null.
    serializer.StopTimer(released, true);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, released);
    provider.Tick(); // would run the deleted command if an entry were left
    EXPECT_EQ(4, twice.runs);
}

TEST_F(TimerSerializerTests, CommandsMayStartAndStopTimersDuringATick)
{
    CTestCommand later;
    CTestCommand added;
    std::atomic<bool> deleted{false};
    // Declared first and captured by reference, because the command must name itself before its
    // address is known.
    ICommand* self = nullptr;
    self = new CTestCommand(
        [&] {
            ICommand* other = &later;
            serializer.StopTimer(other, false);
            serializer.StartTimer(10, &added);
            // This destroys the lambda while it is running, so it has to be the last statement,
            // and the serializer must not touch the command once it returns.
            serializer.StopTimer(self, true); // deletes the running command
        },
        &deleted);
    serializer.StartTimer(10, self);
    serializer.StartTimer(10, &later);

    provider.Tick();
    EXPECT_TRUE(deleted);
    // The first command runs first and removes this one, so the tick under way must notice entries
    // that vanish before their turn.
    EXPECT_EQ(0, later.runs) << "stopped before its turn";
    EXPECT_EQ(0, added.runs) << "started during the tick: waits for the next";

    provider.Tick();
    EXPECT_EQ(1, added.runs);
    EXPECT_EQ(0, later.runs);
}

TEST_F(TimerSerializerTests, EnablingStartsAndStopsTheUnderlyingTimerAndNotifiesChanges)
{
    CTestCommand listener;
    serializer.GetEnableChangedEventProvider().AddListener(&listener);
    EXPECT_TRUE(serializer.IsEnabled());

    serializer.SetEnabled(true);
    EXPECT_EQ(0, listener.runs) << "unchanged";
    serializer.SetEnabled(false);
    EXPECT_EQ(1, listener.runs);

    CTestCommand command;
    serializer.StartTimer(40, &command);
    EXPECT_FALSE(provider.IsTiming(&serializer)) << "disabled";
    serializer.SetEnabled(true);
    EXPECT_EQ(40, provider.GetPeriod(&serializer));

    CFakeTimerProvider other;
    // Disabled on purpose, so that being enabled after the change of provider can only come from
    // SetTimerProvider.
    serializer.SetEnabled(false);
    serializer.SetTimerProvider(&other);
    EXPECT_TRUE(serializer.IsEnabled()) << "enabled whatever it was before";
    // The timer registered earlier moves to the new provider with its period unchanged.
    EXPECT_EQ(40, other.GetPeriod(&serializer));
    EXPECT_FALSE(provider.IsTiming(&serializer));
    serializer.GetEnableChangedEventProvider().RemoveListener(&listener);
}
