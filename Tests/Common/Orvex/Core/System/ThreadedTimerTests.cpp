/*
 * Checks a timer that measures periods on a thread of its own, the model thread, and hands each
 * tick to a target thread to be run. The model thread is real, so the tests wait for a tick to
 * arrive and then call RunPosted to run it themselves. Counts are therefore compared as lower
 * bounds wherever more ticks may have come in.
 */
#include "Orvex/Core/System/ThreadedTimer.h"

#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using Orvex::Core::ICommand;
using Orvex::System::CThreadedTimer;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::CTestCommand;

namespace {

/// Waits, with a bound, until a tick waits on the target thread.
bool WaitForTick(const CFakeThreadInvoker& target)
{
    // The bound turns a tick that never comes into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (target.GetWaitingCount() == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

// This test's thread is the target thread: it runs the delivered ticks.
TEST(ThreadedTimerTests, TicksAreTimedOnTheModelThreadAndRunOnTheTarget)
{
    CFakeThreadInvoker target;
    std::thread::id ranOn;
    CTestCommand timed([&] { ranOn = std::this_thread::get_id(); });
    CThreadedTimer timer(&target, true);
    timer.StartTimer(1, &timed);
    ASSERT_TRUE(WaitForTick(target));
    target.RunPosted();
    // At a period of 1 ms more than one tick may have been posted before RunPosted, so only the
    // minimum is fixed.
    EXPECT_LE(1, timed.runs);
    // Shows that the command ran on the test's thread and not on the one that measured the time.
    EXPECT_EQ(std::this_thread::get_id(), ranOn);

    ICommand* stopped = &timed;
    timer.StopTimer(stopped, false);
    timer.SetEnabled(false);
}

TEST(ThreadedTimerTests, EnablingStartsAndStopsTheModelThreadKeepingTheTimers)
{
    CFakeThreadInvoker target;
    CTestCommand timed;
    CThreadedTimer timer(&target, false);
    CTestCommand listener;
    timer.GetEnableChangedEventProvider().AddListener(&listener);
    EXPECT_FALSE(timer.IsEnabled());
    timer.StartTimer(1, &timed); // registered while the model thread is stopped

    timer.SetEnabled(true);
    timer.SetEnabled(true);
    EXPECT_EQ(1, listener.runs) << "the second call does nothing";
    ASSERT_TRUE(WaitForTick(target));

    timer.SetEnabled(false); // returns once the model thread has ended
    EXPECT_EQ(2, listener.runs);
    // Runs whatever was left waiting. As the model thread has ended, nothing can be added
    // afterwards, which makes the run count below a firm starting point.
    target.RunPosted();
    const int runs = timed.runs;
    EXPECT_EQ(0, target.GetWaitingCount());

    timer.SetEnabled(true);
    ASSERT_TRUE(WaitForTick(target)) << "the timer survived the stop";
    target.RunPosted();
    // Strictly more runs than before the restart, with no new StartTimer call in between.
    EXPECT_LT(runs, timed.runs);
    timer.GetEnableChangedEventProvider().RemoveListener(&listener);
}

TEST(ThreadedTimerTests, DestroyingAnEnabledTimerStopsTheModelThreadFirst)
{
    CFakeThreadInvoker target;
    CTestCommand timed;
    auto timer = std::make_unique<CThreadedTimer>(&target, true);
    timer->StartTimer(1, &timed);
    ASSERT_TRUE(WaitForTick(target));
    // Destroyed while still enabled and with a tick waiting: the model thread must end before the
    // timer's data goes.
    timer.reset();
    target.RunPosted(); // the tick that waited outlived its timer
    EXPECT_EQ(0, timed.runs);
}
