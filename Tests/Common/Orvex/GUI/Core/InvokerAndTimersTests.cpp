/*
 * Checks that commands handed to a thread invoker run on its thread, and that timers run theirs
 * from a run loop. Posted commands and ticks wait until the loop is turned, so the tests compare
 * counts before and after RunLoopUntilIdle. The flag passed with a command says who owns it: an
 * owned one is deleted once it has run, been cancelled or been refused, a borrowed one stays with
 * the caller. The timer tests swap in a test clock that they move by hand.
 */
#include "Orvex/GUI/Core/OSXThreadInvoker.h"
#include "Orvex/GUI/Core/OSXTimerProvider.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Orvex::GUI {
namespace {

using Platform::RunLoops::CRunLoop;
using Platform::RunLoops::CThread;
using Platform::RunLoops::DefaultRunLoopMode;

// Counts its runs and its deletion.
class CCountingCommand : public Core::ICommand
{
public:
    CCountingCommand(std::atomic<int>& runs, std::atomic<int>* deletions = nullptr)
        : m_Runs(runs), m_Deletions(deletions)
    {
    }
    ~CCountingCommand() override
    {
        if (m_Deletions != nullptr)
            ++*m_Deletions;
    }
    void Execute() override { ++m_Runs; }

private:
    std::atomic<int>& m_Runs;
    // Null when the test does not count deletions.
    std::atomic<int>* m_Deletions;
};

int RunLoopUntilIdle()
{
    // Turns the loop of the calling thread, so it delivers only what waits on that thread.
    return CRunLoop::GetCurrent()->RunUntilIdle(DefaultRunLoopMode);
}

TEST(OSXThreadInvoker, InvokeOnItsOwnThreadRunsAtOncePostAtALaterTurn)
{
    COSXThreadInvoker invoker(CThread::GetCurrent());
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    // Must run without the loop: this thread is the one that turns it, so waiting for a turn here
    // would never end.
    EXPECT_TRUE(invoker.Invoke(new CCountingCommand(runs, &deletions), true));
    EXPECT_EQ(1, runs);
    EXPECT_EQ(1, deletions);

    // Lives on the stack, so it must be posted as borrowed; deleting it would be an error.
    CCountingCommand kept(runs);
    EXPECT_TRUE(invoker.Post(&kept, false));
    EXPECT_TRUE(invoker.Post(new CCountingCommand(runs, &deletions), true));
    EXPECT_EQ(1, runs) << "not before Post returns";
    RunLoopUntilIdle();
    // One run from Invoke and two from the posts. Only the two owned commands are deleted.
    EXPECT_EQ(3, runs);
    EXPECT_EQ(2, deletions);
}

TEST(OSXThreadInvoker, CancelledCommandsNeverRunAndOwnedOnesAreDeleted)
{
    COSXThreadInvoker invoker(CThread::GetCurrent());
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    EXPECT_TRUE(invoker.Post(new CCountingCommand(runs, &deletions), true));
    // Its destructor counts too, but only at the end of the test, after the last check.
    CCountingCommand kept(runs, &deletions);
    EXPECT_TRUE(invoker.Post(&kept, false));
    invoker.CancelAll();
    // The owned command is deleted by CancelAll itself, before the loop turns.
    EXPECT_EQ(1, deletions);
    RunLoopUntilIdle(); // the queued callbacks find nothing to run
    EXPECT_EQ(0, runs);
    EXPECT_EQ(1, deletions);
}

TEST(OSXThreadInvoker, WithoutAThreadNothingIsHandedOver)
{
    COSXThreadInvoker invoker(nullptr);
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    // A refusal still takes the owned command: the caller gets false and must not use or delete it
    // afterwards.
    EXPECT_FALSE(invoker.Invoke(new CCountingCommand(runs, &deletions), true));
    EXPECT_FALSE(invoker.Post(new CCountingCommand(runs, &deletions), true));
    EXPECT_EQ(2, deletions);
    CCountingCommand kept(runs, &deletions);
    EXPECT_FALSE(invoker.Invoke(&kept, false));
    EXPECT_FALSE(invoker.Post(&kept, false));
    EXPECT_EQ(2, deletions) << "a borrowed command stays with the caller";

    invoker.SetThread(CThread::GetCurrent());
    EXPECT_TRUE(invoker.Invoke(&kept, false));
    // The thread can be taken away again, after which commands are refused as at the start.
    invoker.SetThread(nullptr);
    EXPECT_FALSE(invoker.Post(&kept, false));
    EXPECT_EQ(1, runs);
}

// Destroys its own invoker, as a posted close of a window may.
class CDestroyingCommand : public Core::ICommand
{
public:
    explicit CDestroyingCommand(COSXThreadInvoker*& invoker) : m_Invoker(invoker) {}
    void Execute() override
    {
        // The next line still uses a member of this command, so the invoker's destructor must
        // leave the running command alive.
        delete m_Invoker;
        m_Invoker = nullptr;
    }

private:
    // Refers to the test's own pointer, which lies outside the invoker and can be set to null
    // after the delete.
    COSXThreadInvoker*& m_Invoker;
};

TEST(OSXThreadInvoker, ACommandMayDestroyItsOwnInvoker)
{
    auto* invoker = new COSXThreadInvoker(CThread::GetCurrent());
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    EXPECT_TRUE(invoker->Post(new CDestroyingCommand(invoker), true));
    // Queued behind the destroying command, so its turn comes when the invoker is already gone.
    EXPECT_TRUE(invoker->Post(new CCountingCommand(runs, &deletions), true));
    RunLoopUntilIdle();
    EXPECT_EQ(nullptr, invoker);
    EXPECT_EQ(0, runs) << "dropped with its invoker";
    EXPECT_EQ(1, deletions);
}

TEST(OSXThreadInvoker, InvokeFromAnotherThreadWaitsForTheCommandOnTheInvokersThread)
{
    COSXThreadInvoker invoker(CThread::GetCurrent());
    std::atomic<int> runs{0};
    std::atomic<bool> returned{false};
    // Needs no atomic: the command writes it on this thread, which also reads it.
    std::thread::id ranOn;
    class CNoteThread : public Core::ICommand
    {
    public:
        CNoteThread(std::thread::id& thread, std::atomic<int>& count) : m_Thread(thread), m_Count(count) {}
        void Execute() override
        {
            m_Thread = std::this_thread::get_id();
            ++m_Count;
        }

    private:
        std::thread::id& m_Thread;
        std::atomic<int>& m_Count;
    };
    std::thread other([&] {
        EXPECT_TRUE(invoker.Invoke(new CNoteThread(ranOn, runs), true));
        EXPECT_EQ(1, runs) << "ran before Invoke returned";
        returned = true;
    });
    // Bounded: the other thread's command arrives in well under this.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // This thread has to keep turning its loop, since the other one is blocked in Invoke until the
    // command has run here.
    while (!returned && std::chrono::steady_clock::now() < giveUp)
        CRunLoop::GetCurrent()->RunOnce(DefaultRunLoopMode, 0.1);
    other.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(std::this_thread::get_id(), ranOn);
}

class OSXTimerProviderTest : public ::testing::Test
{
protected:
    // The clock is replaced before the test body creates a provider, and the destructor puts the
    // system clock back even when a check fails.
    OSXTimerProviderTest() { Platform::RunLoops::UseTestClock(500.0); }
    ~OSXTimerProviderTest() override { Platform::RunLoops::UseSystemClock(); }

    static void Advance(double seconds) { Platform::RunLoops::AdvanceTestClock(seconds); }
};

TEST_F(OSXTimerProviderTest, TicksComeEveryPeriodWithoutPilingUpWhileTheThreadIsBusy)
{
    // Times in sixteenths of a second add up exactly.
    COSXTimerProvider provider(CRunLoop::GetCurrent());
    std::atomic<int> runs{0};
    CCountingCommand command(runs);
    // Periods are in milliseconds and the clock in seconds, so 125 is two steps of 0.0625.
    provider.StartTimer(125, &command);
    Advance(0.0625);
    provider.StartTimer(125, &command); // restarts: the first tick 125 ms from now
    Advance(0.0625);
    RunLoopUntilIdle();
    // At 0.125 s the first start would have ticked; the restart at 0.0625 moved the tick to 0.1875
    // s.
    EXPECT_EQ(0, runs);
    Advance(0.0625);
    RunLoopUntilIdle();
    EXPECT_EQ(1, runs);

    Advance(2.0); // sixteen periods while busy
    RunLoopUntilIdle();
    // The sixteen missed periods give a single run, and the next tick comes one period later.
    EXPECT_EQ(2, runs);
    Advance(0.125);
    RunLoopUntilIdle();
    EXPECT_EQ(3, runs);

    Core::ICommand* stopped = &command;
    // Takes the pointer by reference: with false the command and the pointer are left alone, with
    // true the command is deleted and the pointer set to null.
    provider.StopTimer(stopped, false);
    EXPECT_EQ(&command, stopped);
    Advance(1.0);
    RunLoopUntilIdle();
    EXPECT_EQ(3, runs);
}

TEST_F(OSXTimerProviderTest, APeriodOfZeroFiresOnce)
{
    COSXTimerProvider provider(CRunLoop::GetCurrent());
    std::atomic<int> runs{0};
    CCountingCommand command(runs);
    provider.StartTimer(0, &command);
    // Due at once, without moving the clock. The five seconds below bring no second run.
    RunLoopUntilIdle();
    Advance(5.0);
    RunLoopUntilIdle();
    EXPECT_EQ(1, runs);
}

TEST_F(OSXTimerProviderTest, StoppingWithDeleteDeletesAndDestroyingStopsWithout)
{
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    Core::ICommand* neverStarted = new CCountingCommand(runs, &deletions);
    CCountingCommand kept(runs, &deletions);
    {
        COSXTimerProvider provider(CRunLoop::GetCurrent());
        // Deletes the command although no timer was ever started for it.
        provider.StopTimer(neverStarted, true);
        EXPECT_EQ(nullptr, neverStarted);
        EXPECT_EQ(1, deletions);
        // Still running when the provider goes out of scope. The destructor must stop it without
        // deleting the borrowed command, so deletions stays at 1.
        provider.StartTimer(10, &kept);
        provider.StartTimer(10, nullptr);
    }
    Advance(1.0);
    RunLoopUntilIdle();
    EXPECT_EQ(0, runs);
    EXPECT_EQ(1, deletions);

    // Without a run loop, starting a timer has no effect and the command never runs.
    COSXTimerProvider withoutLoop(nullptr);
    withoutLoop.StartTimer(10, &kept);
    Advance(1.0);
    RunLoopUntilIdle();
    EXPECT_EQ(0, runs);
}

} // namespace
} // namespace Orvex::GUI
