/*
 * Checks a timer whose ticks arrive from one provider and are run by being posted to a target
 * thread. Each command gets an adapter, which is what the provider really ticks; while one of its
 * posts still waits, further ticks are dropped except for one in seventeen, so a blocked target is
 * not flooded. Most tests stop, restart or destroy the timer between the tick and its delivery,
 * where a late post could reach something that is gone.
 */
#include "Orvex/Core/System/TimerWithThreadSynchronization.h"

#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Orvex::Core::ICommand;
using Orvex::System::CTimerWithThreadSynchronization;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::CTestCommand;

namespace {

struct TimerWithThreadSynchronizationTests : ::testing::Test
{
    CFakeTimerProvider timing;
    CFakeThreadInvoker target;
    CTestCommand command;
    // Comes last because it is given the addresses of the provider and the target, and so is
    // destroyed before them.
    CTimerWithThreadSynchronization timer{&timing, &target};
};

} // namespace

TEST_F(TimerWithThreadSynchronizationTests, ABlockedTargetGetsOneTickInSeventeen)
{
    timer.StartTimer(10, &command);
    // The provider's only command is the adapter, not the command passed to StartTimer.
    EXPECT_EQ(10, timing.GetPeriod(timing.GetOnlyCommand()));

    // Tick 1 is posted, 2 to 17 are dropped, 18 is posted, and so on.
    for (int tick = 1; tick <= 52; ++tick)
    {
        timing.Tick();
        // Integer division steps up once in 17 ticks: tick 17 gives 16 / 17 + 1 = 1, tick 18 gives
        // 17 / 17 + 1 = 2. The loop ends at 52, where 51 / 17 + 1 makes the fourth post.
        const int expectedPosts = (tick - 1) / 17 + 1;
        ASSERT_EQ(expectedPosts, target.GetWaitingCount()) << "after tick " << tick;
    }
    EXPECT_EQ(0, command.runs) << "ticks run on the target thread only";
}

TEST_F(TimerWithThreadSynchronizationTests, ADeliveredTickRunsTheCommandAndLetsTheNextTickThrough)
{
    timer.StartTimer(10, &command);
    timing.Tick();
    timing.Tick(); // dropped: the first still waits
    target.RunPosted();
    EXPECT_EQ(1, command.runs);

    timing.Tick();
    // Delivery has to clear the mark of a waiting tick; otherwise this tick would be dropped as
    // well.
    EXPECT_EQ(1, target.GetWaitingCount());
    target.RunPosted();
    EXPECT_EQ(2, command.runs);
}

TEST_F(TimerWithThreadSynchronizationTests, RestartingKeepsOneAdapterAndANullCommandIsIgnored)
{
    timer.StartTimer(10, nullptr);
    EXPECT_EQ(0, timing.GetTimerCount());
    timer.StartTimer(100, &command);
    ICommand* adapter = timing.GetOnlyCommand();
    timer.StartTimer(40, &command);
    // Same pointer, so the existing adapter was given the new period. A second adapter would run
    // the command twice as often as asked.
    EXPECT_EQ(adapter, timing.GetOnlyCommand());
    EXPECT_EQ(40, timing.GetPeriod(adapter));
}

TEST_F(TimerWithThreadSynchronizationTests, AWaitingTickOfAStoppedTimerDoesNothing)
{
    timer.StartTimer(10, &command);
    timing.Tick();
    ICommand* stopped = &command;
    timer.StopTimer(stopped, false);
    EXPECT_EQ(0, timing.GetTimerCount()) << "the adapter is stopped and released";

    // The same address gets a timer again: the stale tick is not its tick.
    timer.StartTimer(10, &command);
    // The waiting post belongs to the first adapter, so it must stay silent even though the
    // command's address is in use again.
    target.RunPosted();
    EXPECT_EQ(0, command.runs);

    timing.Tick();
    // The new timer does its own counting of waiting ticks, so the stale one does not cause its
    // first tick to be dropped.
    EXPECT_EQ(1, target.GetWaitingCount()) << "the new timer's first tick is let through";
    target.RunPosted();
    EXPECT_EQ(1, command.runs);
}

TEST_F(TimerWithThreadSynchronizationTests, AWaitingTickOfADestroyedTimerDoesNothing)
{
    auto shortLived = std::make_unique<CTimerWithThreadSynchronization>(&timing, &target);
    shortLived->StartTimer(10, &command);
    timing.Tick();
    // The post is still with the target at this point and must not reach the destroyed timer when
    // it is run.
    shortLived.reset();
    EXPECT_EQ(0, timing.GetTimerCount()) << "its adapters no longer tick";
    target.RunPosted();
    EXPECT_EQ(0, command.runs);
}

TEST_F(TimerWithThreadSynchronizationTests, ACommandMayStopItsOwnTimerFromItsTick)
{
    std::atomic<bool> deleted{false};
    ICommand* self = nullptr;
    // Stopping with release deletes the command and removes its adapter while both are in the
    // middle of a delivery, so neither may be used once the call returns.
    self = new CTestCommand([&] { timer.StopTimer(self, true); }, &deleted);
    timer.StartTimer(10, self);
    timing.Tick();
    target.RunPosted();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, self);
    EXPECT_EQ(0, timing.GetTimerCount());
}

TEST_F(TimerWithThreadSynchronizationTests, ARefusedPostDoesNotCountAsAWaitingTick)
{
    target.accepting = false;
    timer.StartTimer(10, &command);
    timing.Tick();
    timing.Tick();
    // A refusal has to undo the mark of a waiting tick. If it stayed set, the second tick would be
    // dropped and only one post would be tried.
    EXPECT_EQ(2, target.posts) << "nothing waits, so nothing is dropped";

    target.accepting = true;
    timing.Tick();
    target.RunPosted();
    // The refused ticks are lost, not made up for later: only the third one runs the command.
    EXPECT_EQ(1, command.runs);
}
