/*
 * Checks a message loop that runs commands on its own thread: posted ones in order, invoked ones
 * while the caller waits, and timer commands by their period. Tests fix the timing with counters:
 * one command reports that it has entered and then waits at a gate, so the test can queue work or
 * stop the loop at a known moment. The flag passed along with a command says whether it is deleted
 * for the caller; commands on the stack pass false. Stopping or destroying the loop has to release
 * callers still waiting in Invoke and free the owned commands that never ran.
 */
#include "Orvex/Core/System/MessageLoop.h"
#include "Orvex/Core/System/MessageLoopThread.h"

#include "Orvex/Core/SingletonInstance.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Support/Core/TestCommand.h"
#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Orvex::Core::ICommand;
using Orvex::System::CMessageLoop;
using Orvex::System::CMessageLoopThread;
using Orvex::Tests::CCounter;
using Orvex::Tests::CJournal;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CThreadedCall;

namespace {

constexpr auto Bound = std::chrono::seconds(10); // every wait of these tests ends within this

/// Waits until everything posted so far has run.
bool DrainPosts(CMessageLoop& loop)
{
    // Shared with the command, so the counter still exists if the command runs only after this
    // wait has given up.
    auto done = std::make_shared<CCounter>();
    loop.Post(new CTestCommand([done] { done->Raise(); }), true);
    return done->WaitFor(1);
}

bool WaitUntilStopped(const CMessageLoop& loop)
{
    // Polls because a loop stopped from its own thread gives other threads nothing to wait on
    // here.
    const auto deadline = std::chrono::steady_clock::now() + Bound;
    while (loop.IsRunning())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

/// A posted command that keeps the loop busy until the test opens the gate.
struct SBusyLoop
{
    // Returns once the loop thread is inside the command, so whatever is queued afterwards has to
    // wait. The command uses this object's counters, so the object must live until the gate has
    // been raised and the command has ended.
    explicit SBusyLoop(CMessageLoop& loop)
    {
        loop.Post(new CTestCommand([this] {
                      entered.Raise();
                      gate.WaitFor(1);
                  }),
                  true);
        entered.WaitFor(1);
    }

    CCounter entered;
    CCounter gate;
};

/// A timer command whose tick blocks until the test opens the gate, and that
/// writes after the gate, so that freeing it during its tick is caught.
class CGatedTick : public ICommand
{
public:
    void Execute() override
    {
        entered.Raise();
        gate.WaitFor(1);
        // This write is what would hit freed memory if the command were deleted during its tick.
        ++completed;
    }

    CCounter entered;
    CCounter gate;
    int completed = 0;
};

} // namespace

TEST(MessageLoopTests, InvokeRunsOnTheLoopThreadAndInlineFromIt)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    EXPECT_TRUE(loop.IsRunning());

    const auto caller = std::this_thread::get_id();
    std::thread::id outerThread;
    std::thread::id innerThread;
    bool innerRanBeforeReturn = false;
    CTestCommand inner([&] { innerThread = std::this_thread::get_id(); });
    CTestCommand outer([&] {
        outerThread = std::this_thread::get_id();
        // Called on the loop thread, so the command has to run directly; queued, it would wait for
        // the very command that is calling.
        EXPECT_TRUE(loop.Invoke(&inner, false));
        innerRanBeforeReturn = inner.runs == 1;
    });

    EXPECT_TRUE(loop.Invoke(&outer, false));
    EXPECT_EQ(1, outer.runs);
    EXPECT_NE(caller, outerThread);
    EXPECT_EQ(outerThread, innerThread);
    EXPECT_TRUE(innerRanBeforeReturn);
}

TEST(MessageLoopTests, SynchronousCallsJumpAheadOfPostsLatestCallerFirst)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CJournal journal;
    // Keeps the loop occupied until all four commands are queued, so the order below depends on
    // the queue alone.
    SBusyLoop busy(loop);

    loop.Post(new CTestCommand([&] { journal.Write("A"); }), true);
    loop.Post(new CTestCommand([&] { journal.Write("B"); }), true);
    CTestCommand c([&] { journal.Write("C"); });
    CTestCommand d([&] { journal.Write("D"); });
    CThreadedCall invokeC([&] { return loop.Invoke(&c, false); });
    // C must be waiting before D is started, otherwise the order of the two callers would be left
    // to chance.
    ASSERT_TRUE(invokeC.IsBlocked());
    CThreadedCall invokeD([&] { return loop.Invoke(&d, false); });
    ASSERT_TRUE(invokeD.IsBlocked());

    busy.gate.Raise();
    ASSERT_TRUE(invokeC.FinishesWithin());
    ASSERT_TRUE(invokeD.FinishesWithin());
    EXPECT_TRUE(invokeC.Result());
    EXPECT_TRUE(invokeD.Result());
    // The draining post stands behind A and B, so both have run once it has.
    ASSERT_TRUE(DrainPosts(loop));
    // Invoked commands go to the front of the queue: C is placed before A and B, then D before C,
    // which gives D, C, A, B.
    EXPECT_EQ((std::vector<std::string>{"D", "C", "A", "B"}), journal.Read());
}

TEST(MessageLoopTests, PostsRunInOrderNeverInlineAndOwnedOnesAreDeletedAfterRunning)
{
    CMessageLoop loop;
    CJournal journal;
    CCounter last;
    std::atomic<bool> deleted{false};
    // Posted before Start: they wait for the loop.
    loop.Post(new CTestCommand([&] { journal.Write("1"); }, &deleted), true);
    loop.Post(new CTestCommand([&] {
                  loop.Post(new CTestCommand([&] {
                                journal.Write("posted from the loop");
                                last.Raise();
                            }),
                            true);
                  // Written after the inner Post, so a post that ran inline would put its entry
                  // ahead of "2".
                  journal.Write("2");
              }),
              true);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(last.WaitFor(1));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "posted from the loop"}), journal.Read());
    EXPECT_TRUE(deleted);
}

TEST(MessageLoopTests, ALoopThatStopsItselfEndsAfterTheCommandAndCanStartAgain)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> finished{false};
    loop.Post(new CTestCommand([&] {
                  // Called on the loop thread, which cannot wait for its own end; Stop only
                  // requests it, and the rest of this command still runs.
                  loop.Stop();
                  finished = true;
              }),
              true);
    ASSERT_TRUE(WaitUntilStopped(loop));
    EXPECT_TRUE(finished);

    // Start joins the ended thread (a leaked one would be reported by the
    // thread sanitizer) and runs a new one.
    ASSERT_TRUE(loop.Start());
    CTestCommand probe;
    EXPECT_TRUE(loop.Invoke(&probe, false));
    EXPECT_EQ(1, probe.runs);

    // Stopped from its own thread once more; the destructor joins that one.
    loop.Post(new CTestCommand([&] { loop.Stop(); }), true);
    ASSERT_TRUE(WaitUntilStopped(loop));
}

TEST(MessageLoopTests, StartReturnsEvenWhenTheLoopStopsItselfAtOnce)
{
    CMessageLoop loop;
    CTestCommand stop([&] { loop.Stop(); });
    // Queued before Start, so the loop may have ended again before Start looks at it. Start must
    // still return true and not wait for a running state that has already passed.
    loop.Post(&stop, false);
    CThreadedCall start([&] { return loop.Start(); });
    ASSERT_TRUE(start.FinishesWithin());
    EXPECT_TRUE(start.Result());
    ASSERT_TRUE(WaitUntilStopped(loop));
    EXPECT_EQ(1, stop.runs);
}

TEST(MessageLoopTests, InvokeIsRefusedByALoopThatDoesNotRunAndReleasesTheWaiterOnStop)
{
    CMessageLoop loop;
    std::atomic<bool> deleted{false};
    auto* refused = new CTestCommand(nullptr, &deleted);
    // A loop that was never started refuses at once, but it still deletes the command because
    // ownership was handed over.
    EXPECT_FALSE(loop.Invoke(refused, true)) << "nobody would run it";
    EXPECT_TRUE(deleted);

    ASSERT_TRUE(loop.Start());
    CCounter entered;
    CCounter gate;
    // Holds the loop until the other caller is waiting and then stops it from within, so the
    // waiting command is queued but its turn never comes.
    loop.Post(new CTestCommand([&] {
                  entered.Raise();
                  gate.WaitFor(1);
                  loop.Stop();
              }),
              true);
    ASSERT_TRUE(entered.WaitFor(1));
    std::atomic<bool> waitingDeleted{false};
    auto* waiting = new CTestCommand(nullptr, &waitingDeleted);
    CThreadedCall invoke([&] { return loop.Invoke(waiting, true); });
    ASSERT_TRUE(invoke.IsBlocked());

    gate.Raise();
    ASSERT_TRUE(invoke.FinishesWithin());
    // False tells the caller that the command did not run; it is deleted all the same.
    EXPECT_FALSE(invoke.Result());
    EXPECT_TRUE(waitingDeleted);
}

TEST(MessageLoopTests, ACallerWaitingInInvokeIsReleasedWhenTheLoopIsDestroyed)
{
    auto loop = std::make_unique<CMessageLoop>();
    ASSERT_TRUE(loop->Start());
    SBusyLoop busy(*loop);
    CTestCommand waiting;
    // The raw pointer is taken beforehand because another thread resets the unique_ptr while the
    // invoking thread uses the loop.
    CMessageLoop* target = loop.get();
    CThreadedCall invoke([&] { return target->Invoke(&waiting, false); });
    // The caller must already be waiting when the destruction begins, as it may not enter a loop
    // that is being destroyed.
    ASSERT_TRUE(invoke.IsBlocked());
    CThreadedCall destroy([&] {
        loop.reset();
        return true;
    });
    ASSERT_TRUE(destroy.IsBlocked()) << "waits for the busy command to end";

    busy.gate.Raise();
    ASSERT_TRUE(invoke.FinishesWithin());
    ASSERT_TRUE(destroy.FinishesWithin());
    EXPECT_FALSE(invoke.Result());
    // The waiting command is dropped, not run: its caller gets false as soon as the busy command
    // has ended.
    EXPECT_EQ(0, waiting.runs);
}

TEST(MessageLoopTests, DestroyingDiscardsQueuedCommandsAndRefusesNewOnes)
{
    std::atomic<bool> firstDeleted{false};
    std::atomic<bool> lateDeleted{false};
    // Starts as true, so a false at the end proves that the destructor below ran and that its post
    // was refused.
    std::atomic<bool> latePosted{true};
    // Never started, so both commands are still queued when the loop is destroyed.
    auto loop = std::make_unique<CMessageLoop>();
    CMessageLoop* target = loop.get();
    auto* first = new CTestCommand(nullptr, &firstDeleted);
    // Its destruction, while the loop is destroyed, tries to post once more.
    struct CPostingOnDeletion : CTestCommand
    {
        CPostingOnDeletion(CMessageLoop* loop, std::atomic<bool>* posted, std::atomic<bool>* lateDeleted)
            : m_Loop(loop), m_Posted(posted), m_LateDeleted(lateDeleted)
        {
        }
        // The refused command was passed with ownership, so Post has to delete it even though it
        // returns false.
        ~CPostingOnDeletion() override { *m_Posted = m_Loop->Post(new CTestCommand(nullptr, m_LateDeleted), true); }
        CMessageLoop* m_Loop;
        std::atomic<bool>* m_Posted;
        std::atomic<bool>* m_LateDeleted;
    };
    auto* second = new CPostingOnDeletion(target, &latePosted, &lateDeleted);
    ASSERT_TRUE(loop->Post(first, true));
    ASSERT_TRUE(loop->Post(second, true));

    loop.reset();
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(latePosted);
    EXPECT_TRUE(lateDeleted);
}

TEST(MessageLoopTests, TimersTickOnTheLoopThreadUntilStopped)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CCounter ticks;
    std::thread::id tickThread;
    CTestCommand timer([&] {
        tickThread = std::this_thread::get_id();
        ticks.Raise();
    });
    loop.StartTimer(1, &timer);
    ASSERT_TRUE(ticks.WaitFor(3));
    ICommand* stopped = &timer;
    // Takes the pointer by reference and sets it to null only if it also deletes the command.
    loop.StopTimer(stopped, false);
    EXPECT_EQ(&timer, stopped) << "not released";
    // Stable from here on, because StopTimer called from another thread waits for a tick in
    // progress.
    const int stoppedAt = timer.runs;

    // The loop looks at every timer on each scan: three ticks of another one
    // prove that the stopped one had its chances.
    CCounter witness;
    CTestCommand other([&] { witness.Raise(); });
    loop.StartTimer(1, &other);
    ASSERT_TRUE(witness.WaitFor(3));
    ICommand* otherTimer = &other;
    loop.StopTimer(otherTimer, false);

    EXPECT_EQ(stoppedAt, timer.runs);
    EXPECT_NE(std::this_thread::get_id(), tickThread);
}

TEST(MessageLoopTests, StartingAStartedTimerRestartsItWithTheNewPeriod)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CCounter ticks;
    CTestCommand timer([&] { ticks.Raise(); });
    // One day is 86400000 ms. If the second StartTimer did not replace this period, no tick would
    // come within the time limit.
    loop.StartTimer(24 * 3600 * 1000, &timer);
    loop.StartTimer(1, &timer);
    ASSERT_TRUE(ticks.WaitFor(2)) << "the one-day period was replaced";
    ICommand* stopped = &timer;
    loop.StopTimer(stopped, false);
}

TEST(MessageLoopTests, StopTimerWithReleaseDeletesTheCommandEvenWithoutTimer)
{
    CMessageLoop loop;
    std::atomic<bool> deleted{false};
    ICommand* command = new CTestCommand(nullptr, &deleted);
    // Neither the loop nor a timer was started, yet the release still deletes the command and
    // clears the pointer.
    loop.StopTimer(command, true);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, command);
}

TEST(MessageLoopTests, ATimerMayStopItselfAndChangeOtherTimersFromItsTick)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> deleted{false};
    CCounter othersTicks;
    CTestCommand other([&] { othersTicks.Raise(); });
    // Declared apart from its value so that the tick can capture it by reference and find the
    // finished pointer there.
    ICommand* self = nullptr;
    self = new CTestCommand(
        [&] {
            loop.StartTimer(1, &other);
            // Must stay the last statement, since the captures go away together with the command.
            loop.StopTimer(self, true); // deletes the running command
        },
        &deleted);
    loop.StartTimer(1, self);
    // Two ticks of the other timer show that the loop carried on after its timers were changed in
    // the middle of a tick.
    ASSERT_TRUE(othersTicks.WaitFor(2));
    EXPECT_TRUE(deleted);
    ICommand* otherTimer = &other;
    loop.StopTimer(otherTimer, false);
}

TEST(MessageLoopTests, StopTimerFromAnotherThreadWaitsForTheRunningTick)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    auto* tick = new CGatedTick;
    loop.StartTimer(1, tick);
    // The tick is now running and blocked at its gate, so StopTimer is bound to meet it in
    // progress.
    ASSERT_TRUE(tick->entered.WaitFor(1));

    ICommand* released = tick;
    CThreadedCall stop([&] {
        loop.StopTimer(released, true);
        return released == nullptr;
    });
    ASSERT_TRUE(stop.IsBlocked());
    EXPECT_FALSE(stop.FinishesWithin(std::chrono::milliseconds(0)));

    // The test's last use of tick, which may be freed as soon as the gate opens.
    tick->gate.Raise(); // the tick finishes, then StopTimer frees it
    ASSERT_TRUE(stop.FinishesWithin());
    EXPECT_TRUE(stop.Result());
}

TEST(MessageLoopTests, TicksAndOtherThreadsChangingTimersAtOnceDoNotDeadlock)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CTestCommand churned;
    CCounter ticks;
    // Changes the timer of churned from the loop thread, while the test thread below does the same
    // from outside.
    CTestCommand churning([&] {
        ICommand* command = &churned;
        loop.StartTimer(1, command);
        loop.StopTimer(command, false);
        ticks.Raise();
    });

    // The tick takes the timer locks from inside a tick while this thread
    // restarts and stops both timers.
    for (int round = 0; round < 200; ++round)
    {
        // Restarted in every round because every third round stops it at the end; the period of 0
        // lets it tick as often as possible.
        loop.StartTimer(0, &churning);
        ICommand* command = &churned;
        loop.StartTimer(1, command);
        loop.StopTimer(command, false);
        if (round % 20 == 0)
        {
            // Waiting for one more tick every 20 rounds makes sure that the two threads really
            // overlap; a deadlock would run into the time limit.
            ASSERT_TRUE(ticks.WaitFor(ticks.Get() + 1));
        }
        if (round % 3 == 0)
        {
            command = &churning;
            loop.StopTimer(command, false);
        }
    }
    ICommand* command = &churning;
    // Stops the churning timer first, so no tick can start the other one again while the loop is
    // shut down.
    loop.StopTimer(command, false);
    loop.Stop();
    // Needs no polling here, because Stop called from another thread returns only after the loop
    // has ended.
    EXPECT_FALSE(loop.IsRunning());
}

TEST(MessageLoopTests, TheProcessWideLoopThreadRunsWhileItHasUsers)
{
    using CLoopThreadHolder = Orvex::Core::TSingletonInstance<CMessageLoopThread, Orvex::System::CCriticalSection>;
    // Held by pointer so that the first user can leave before the second.
    auto first = std::make_unique<CLoopThreadHolder>();
    CLoopThreadHolder second;
    CMessageLoopThread* thread = first->GetInstance();
    ASSERT_NE(nullptr, thread);
    // Both holders hand out the same loop thread, which has to last until its last holder is gone.
    EXPECT_EQ(thread, second.GetInstance());
    EXPECT_TRUE(thread->IsRunning()) << "started before it is handed out";

    first.reset();
    CTestCommand probe;
    EXPECT_TRUE(second.GetInstance()->Invoke(&probe, false)) << "the second user keeps it";
    EXPECT_EQ(1, probe.runs);
}
