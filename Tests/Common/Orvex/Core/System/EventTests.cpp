/*
 * Checks how two kinds of event block and release waiting threads, and the arithmetic that adds a
 * timeout to a time of day. CEvent stays set until Reset, so one Set releases all its waiters,
 * while an unlimited Wait on CWaitableEvent uses the signal up. Waits that may block run on
 * CThreadedCall threads, so the test thread can first confirm the block, then call Set and collect
 * the result. As a wait that times out also returns true, the result alone never shows that the
 * event was set.
 */
#include "Orvex/Core/System/ConditionFlag.h"
#include "Orvex/Core/System/Event.h"
#include "Orvex/Core/System/WaitableEvent.h"
#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <chrono>

using Orvex::System::CEvent;
using Orvex::System::ComputeWaitDeadline;
using Orvex::System::CWaitableEvent;
using Orvex::Tests::CThreadedCall;

namespace {

constexpr long long Noon = 12 * 3600; // 12:00:00 as seconds of a day
constexpr int LongTimeoutMs = 60000;  // far longer than any bounded wait below

/// Expects a Wait without limit to block until the next Set, which releases it.
template <class Event>
void ExpectWaitBlocksUntilSet(Event& event)
{
    // The event must be unset on entry, otherwise the wait returns at once and the check for a
    // blocked thread fails.
    CThreadedCall waiter([&event] { return event.Wait(-1); });
    EXPECT_TRUE(waiter.IsBlocked());
    EXPECT_FALSE(waiter.FinishesWithin(std::chrono::milliseconds(0)));
    EXPECT_TRUE(event.Set());
    ASSERT_TRUE(waiter.FinishesWithin());
    EXPECT_TRUE(waiter.Result());
}

// One row of the deadline table: a start time in seconds and microseconds, a timeout in
// milliseconds, and the deadline expected in seconds and nanoseconds.
struct SDeadlineCase
{
    long long seconds;
    long microseconds;
    int timeoutMs;
    long long expectedSeconds;
    long expectedNanoseconds;
};

} // namespace

TEST(WaitDeadlineTests, AddsTheTimeoutToTheTimeOfDayWithCarry)
{
    // The nanosecond part must stay below one billion. In the second row 600000 us + 1500 ms is
    // 2.1 s, which gives two more seconds and 100000000 ns; in the fourth, 1000 us + 999 ms is
    // exactly 1 s, so the nanoseconds fall to 0 instead of showing 1000000000.
    const SDeadlineCase cases[] = {
        {Noon, 500000, 999, Noon + 1, 499000000},  // 12:00:00.500000 + 999 ms
        {Noon, 600000, 1500, Noon + 2, 100000000}, // nanosecond carry
        {Noon, 250000, 0, Noon, 250000000},        // zero: the deadline is now
        {Noon, 1000, 999, Noon + 1, 0},            // exactly one second of nanoseconds
        {Noon, 999999, 1, Noon + 1, 999000},
        {Noon, 0, 123456, Noon + 123, 456000000},
    };
    for (const SDeadlineCase& c : cases)
    {
        const timespec deadline = ComputeWaitDeadline({c.seconds, c.microseconds}, c.timeoutMs);
        EXPECT_EQ(deadline.tv_sec, c.expectedSeconds) << c.microseconds << " us + " << c.timeoutMs;
        EXPECT_EQ(deadline.tv_nsec, c.expectedNanoseconds) << c.microseconds << " us + " << c.timeoutMs;
    }
}

TEST(EventTests, StaysSetForEveryWaitUntilReset)
{
    CEvent event(true);
    // An unlimited wait passes only if the event is set, so repeating it shows that the first one
    // did not clear the state.
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(LongTimeoutMs));

    EXPECT_TRUE(event.Reset());
    ExpectWaitBlocksUntilSet(event);
    EXPECT_TRUE(event.Wait(-1)); // still set
}

TEST(EventTests, SetWakesEveryWaiter)
{
    CEvent event(false);
    // The event is declared before the calls that capture it by reference, so it is destroyed
    // after them.
    CThreadedCall first([&event] { return event.Wait(-1); });
    CThreadedCall second([&event] { return event.Wait(LongTimeoutMs); });
    // Both threads must be waiting before the single Set; a late one would pass merely because the
    // event stays set.
    ASSERT_TRUE(first.IsBlocked());
    ASSERT_TRUE(second.IsBlocked());

    EXPECT_TRUE(event.Set());
    ASSERT_TRUE(first.FinishesWithin());
    ASSERT_TRUE(second.FinishesWithin());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
}

TEST(EventTests, TimedWaitEndsAtItsDeadlineWithSuccess)
{
    CEvent event(false);
    // A zero timeout on an unset event returns true without any Set.
    EXPECT_TRUE(event.Wait(0));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(event.Wait(20));
    // Wall-clock and steady clock may differ slightly; the wait may not be skipped.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
}

TEST(WaitableEventTests, AWaitConsumesTheSignal)
{
    // Two calls to Set before a wait leave one signal, not two: the first unlimited wait uses it
    // up and the helper at the end must block again.
    CWaitableEvent event(false);
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(event.Set());

    EXPECT_TRUE(event.Wait(-1)); // returns at once and clears the flag
    EXPECT_TRUE(event.Wait(0));  // true by its zero deadline, not by the flag
    ExpectWaitBlocksUntilSet(event);
}

TEST(WaitableEventTests, InitialStateIsASignal)
{
    CWaitableEvent event(true);
    EXPECT_TRUE(event.Wait(-1));
    ExpectWaitBlocksUntilSet(event);
}

TEST(WaitableEventTests, TimedWaitEndedBySetLeavesTheSignalForTheNextWait)
{
    // Unlike an unlimited wait, a wait with a timeout returns on Set without clearing the flag, so
    // one Set releases first the timed waiter and then the next unlimited one.
    CWaitableEvent event(false);
    CThreadedCall timed([&event] { return event.Wait(LongTimeoutMs); });
    ASSERT_TRUE(timed.IsBlocked());

    EXPECT_TRUE(event.Set());
    ASSERT_TRUE(timed.FinishesWithin()); // long before its deadline: woken by Set
    EXPECT_TRUE(timed.Result());

    CThreadedCall next([&event] { return event.Wait(-1); });
    const bool nextPassed = next.FinishesWithin();
    EXPECT_TRUE(nextPassed) << "the timed wait consumed the signal";
    // If the signal was consumed after all, this Set releases the unlimited wait, so the test
    // reports a failure instead of hanging.
    if (!nextPassed)
        event.Set();
    EXPECT_TRUE(next.Result());
    ExpectWaitBlocksUntilSet(event);
}

TEST(WaitableEventTests, SetWakesOneWaiter)
{
    CWaitableEvent event(false);
    CThreadedCall first([&event] { return event.Wait(-1); });
    CThreadedCall second([&event] { return event.Wait(-1); });
    ASSERT_TRUE(first.IsBlocked());
    ASSERT_TRUE(second.IsBlocked());

    EXPECT_TRUE(event.Set());
    // Counts the finished waiters, from 0 to 2, because either thread may be the one that is
    // woken.
    const auto finishedWithin = [&](std::chrono::milliseconds limit) {
        return static_cast<int>(first.FinishesWithin(limit)) + static_cast<int>(second.FinishesWithin(limit));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls with a zero limit so that neither waiter is favoured, and gives up after ten seconds
    // if nobody wakes.
    while (finishedWithin(std::chrono::milliseconds(0)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(finishedWithin(std::chrono::milliseconds(0)), 1);
    // The signal is consumed: the other waiter stays blocked.
    EXPECT_EQ(finishedWithin(std::chrono::milliseconds(100)), 1);

    // The second Set frees the waiter still blocked, so both threads can end before the event is
    // destroyed.
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(first.FinishesWithin());
    EXPECT_TRUE(second.FinishesWithin());
}
