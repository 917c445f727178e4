/*
 * Checks timers, performed selectors and input sources on the run loop of the thread that runs the
 * test. The timer tests move a test clock by hand, so what is due follows from the advances, and a
 * turn of the loop is a separate step after them. The perform tests message a class made at run
 * time, whose methods write into the record their fixture publishes, with real threads where
 * caller and target thread differ. The loop belongs to the thread, not to a test, so timers and
 * sources must be off it before a test's locals go.
 */
#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Thread.h"
#include "Platform/RunLoops/Timer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::RunLoops {
namespace {

using namespace Objects;

// Every test runs its timers on the test clock, from 1000 s on.
class RunLoopTest : public ::testing::Test
{
protected:
    // The switch reaches beyond this object, so the destructor undoes it; the last test asserts
    // that no test clock is in use.
    RunLoopTest() { UseTestClock(1000.0); }
    ~RunLoopTest() override { UseSystemClock(); }

    CRunLoop& Loop() { return *CRunLoop::GetCurrent(); }
};

void CountFiring(CRunLoopTimer*, void* info)
{
    ++*static_cast<int*>(info);
}

TEST_F(RunLoopTest, ATimerFiresWhenTheClockReachesItsDateAndTheLoopRuns)
{
    // Times in sixteenths of a second add up exactly.
    int fired = 0;
    // The first date is 1000.125 and the step 0.125, so two advances of 0.0625 reach it exactly.
    CRunLoopTimer* timer = CRunLoopTimer::Create(GetAbsoluteTime() + 0.125, 0.125, &CountFiring, &fired);
    Loop().AddTimer(timer, DefaultRunLoopMode);
    EXPECT_TRUE(Loop().ContainsTimer(timer, DefaultRunLoopMode));

    EXPECT_EQ(0, Loop().RunUntilIdle(DefaultRunLoopMode));
    AdvanceTestClock(0.0625);
    EXPECT_EQ(0, Loop().RunUntilIdle(DefaultRunLoopMode));
    AdvanceTestClock(0.0625);
    EXPECT_EQ(0, fired) << "nothing fires unless the loop runs";
    EXPECT_EQ(1, Loop().RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ(1, fired);
    EXPECT_EQ(1000.25, timer->GetNextFireDate());

    // Busy for more than a second: one tick, not eight, and the next on the grid.
    AdvanceTestClock(1.0625);
    EXPECT_EQ(1, Loop().RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ(2, fired);
    // The clock stands at 1001.1875, past the eight dates from 1000.25 to 1001.125. The next is
    // taken from the grid, 1001.25; counting from the late firing would give 1001.3125.
    EXPECT_EQ(1001.25, timer->GetNextFireDate());

    EXPECT_EQ(0, Loop().RunUntilIdle("OtherMode")) << "only in the modes it was added to";
    Loop().RemoveTimer(timer, DefaultRunLoopMode);
    EXPECT_FALSE(Loop().ContainsTimer(timer, DefaultRunLoopMode));
    AdvanceTestClock(1.0);
    EXPECT_EQ(0, Loop().RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ(2, fired);
    timer->Release();
}

TEST_F(RunLoopTest, ATimerWithoutIntervalFiresOnceAndIsInvalidated)
{
    int fired = 0;
    CRunLoopTimer* timer = CRunLoopTimer::Create(GetAbsoluteTime(), 0.0, &CountFiring, &fired);
    Loop().AddTimer(timer, DefaultRunLoopMode);
    EXPECT_EQ(1, Loop().RunUntilIdle(DefaultRunLoopMode));
    AdvanceTestClock(10.0);
    EXPECT_EQ(0, Loop().RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ(1, fired);
    EXPECT_FALSE(timer->IsValid());
    EXPECT_FALSE(Loop().ContainsTimer(timer, DefaultRunLoopMode));
    Loop().AddTimer(timer, DefaultRunLoopMode);
    EXPECT_FALSE(Loop().ContainsTimer(timer, DefaultRunLoopMode)) << "an invalid timer is not added";
    timer->Release();
    EXPECT_EQ(nullptr, CRunLoopTimer::Create(0.0, 1.0, nullptr, nullptr));
}

// Invalidates and lets go of the other timer of the turn.
void InvalidateOther(CRunLoopTimer*, void* info)
{
    CRunLoopTimer*& other = *static_cast<CRunLoopTimer**>(info);
    other->Invalidate();
    // Drops the test's reference in the middle of a turn in which both timers are due, so the loop
    // cannot count on that reference to keep the timer alive.
    other->Release();
    other = nullptr;
}

TEST_F(RunLoopTest, TimersFireInDateOrderAndATimerTakenOutMeanwhileStaysSilent)
{
    int fired = 0;
    // Added before the other though due after it, so firing in the order of adding would show. At
    // 1000.5 both are due, from 1000.125 and 1000.25, yet one firing is expected, as the first
    // cancels the second.
    CRunLoopTimer* later = CRunLoopTimer::Create(GetAbsoluteTime() + 0.25, 1.0, &CountFiring, &fired);
    CRunLoopTimer* first = CRunLoopTimer::Create(GetAbsoluteTime() + 0.125, 1.0, &InvalidateOther, &later);
    Loop().AddTimer(later, DefaultRunLoopMode);
    Loop().AddTimer(first, DefaultRunLoopMode);
    AdvanceTestClock(0.5);
    EXPECT_EQ(1, Loop().RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ(0, fired);
    EXPECT_EQ(nullptr, later);
    // It repeats, and its info points at a local of this test that is null by now; another firing
    // would call through that null pointer.
    first->Invalidate();
    first->Release();
}

// A run-time class whose "record" and "recordWith:" note the thread they ran
// on, and whether an argument came.
struct SRecord
{
    // Guards both vectors, which grow together, so one index means the same call in each.
    std::mutex lock;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};
// The methods are plain functions without state of their own, so they reach the running test's
// record through this. Note does not check it for null: no message may run outside a test.
SRecord* g_Record = nullptr;

void Note(const char* what)
{
    const std::lock_guard<std::mutex> guard(g_Record->lock);
    g_Record->calls.emplace_back(what);
    g_Record->threads.push_back(std::this_thread::get_id());
}

void RecordCall(id, SEL)
{
    Note("record");
}

void RecordCallWith(id, SEL, id argument)
{
    Note(argument != nullptr ? "recordWith: object" : "recordWith: nil");
}

class PerformTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Class cls = AllocateClassPair(CObject::GetRootClass(), "RunLoopTest_Target");
        AddTypedMethod(cls, RegisterSelector("record"), &RecordCall);
        AddTypedMethod(cls, RegisterSelector("recordWith:"), &RecordCallWith);
        RegisterClassPair(cls);
    }

    PerformTest() : m_Target(CreateInstance(GetClass("RunLoopTest_Target"))) { g_Record = &m_Record; }
    ~PerformTest() override
    {
        Release(m_Target);
        g_Record = nullptr;
    }

    std::vector<std::string> Calls()
    {
        const std::lock_guard<std::mutex> guard(m_Record.lock);
        return m_Record.calls;
    }

    SRecord m_Record;
    id m_Target;
};

TEST_F(PerformTest, OnItsOwnThreadAWaitingPerformRunsAtOnceAndAnotherAtTheNextTurn)
{
    CThread* self = CThread::GetCurrent();
    EXPECT_EQ(self, CThread::GetCurrent());
    EXPECT_TRUE(IsKindOfClass(self, CThread::GetClass()));
    EXPECT_FALSE(self->IsFinished());

    PerformSelector(m_Target, RegisterSelector("record"), self, nullptr, false);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(2, GetRetainCount(m_Target)) << "queued messages hold their target";
    // Waiting for a queued message would block the one thread that could run it, so this runs
    // directly and overtakes the "record" queued before.
    PerformSelector(m_Target, RegisterSelector("recordWith:"), self, nullptr, true);
    EXPECT_EQ(std::vector<std::string>{"recordWith: nil"}, Calls());

    id argument = CObject::Create();
    PerformSelector(m_Target, RegisterSelector("recordWith:"), self, argument, false);
    PerformSelector(m_Target, RegisterSelector("record"), self, argument, false); // takes no argument: not sent
    // Counts the messages taken from the queue, not the methods run: three were queued, but the
    // calls grow by two, since the last carries an argument its selector has no place for.
    EXPECT_EQ(3, CRunLoop::GetCurrent()->RunUntilIdle(DefaultRunLoopMode));
    EXPECT_EQ((std::vector<std::string>{"recordWith: nil", "record", "recordWith: object"}), Calls());
    EXPECT_EQ(1, GetRetainCount(m_Target));
    EXPECT_EQ(1, GetRetainCount(argument));
    Release(argument);

    PerformSelector(nullptr, RegisterSelector("record"), self, nullptr, true);
    PerformSelector(m_Target, nullptr, self, nullptr, true);
    PerformSelector(m_Target, RegisterSelector("record"), nullptr, nullptr, true);
    EXPECT_EQ(3u, Calls().size());
}

TEST_F(PerformTest, AWaitingPerformFromAnotherThreadRunsOnTheTargetThreadBeforeItReturns)
{
    CThread* gui = CThread::GetCurrent();
    std::atomic<bool> returned{false};
    std::thread other([&] {
        PerformSelector(m_Target, RegisterSelector("record"), gui, nullptr, true);
        returned = true;
    });
    // Bounded: the other thread's message arrives in well under this.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The message runs inside RunOnce on this thread while the other thread waits for it. A turn
    // waits half a second at most, so the deadline is looked at again.
    while (Calls().empty() && std::chrono::steady_clock::now() < giveUp)
        CRunLoop::GetCurrent()->RunOnce(DefaultRunLoopMode, 0.5);
    other.join();
    EXPECT_TRUE(returned);
    // Asserted, so that an empty record ends the test before threads[0] is read. The other thread
    // is joined by now, so that read needs no lock.
    ASSERT_EQ(std::vector<std::string>{"record"}, Calls());
    EXPECT_EQ(std::this_thread::get_id(), m_Record.threads[0]);
}

TEST_F(PerformTest, AnEndedThreadDropsWhatIsPerformedOnIt)
{
    CThread* ended = nullptr;
    std::thread worker([&] {
        ended = static_cast<CThread*>(Retain(CThread::GetCurrent()));
        PerformSelector(m_Target, RegisterSelector("record"), ended, nullptr, false); // never run
    });
    // After the join the worker's write to the pointer can be read here, and its thread has ended
    // with the message still queued.
    worker.join();
    ASSERT_NE(nullptr, ended);
    EXPECT_TRUE(ended->IsFinished());
    EXPECT_EQ(1, GetRetainCount(m_Target)) << "the queued message let go of its target";
    PerformSelector(m_Target, RegisterSelector("record"), ended, nullptr, true); // returns at once
    PerformSelector(m_Target, RegisterSelector("record"), ended, nullptr, false);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(1, GetRetainCount(m_Target));
    Release(ended);
}

// An input source wakes a waiting loop when its descriptor turns readable, and
// a perform from another thread still wakes a loop that waits on one.
TEST_F(PerformTest, AWaitingLoopWakesForItsInputSourceAndForPerforms)
{
    int ends[2] = {-1, -1};
    ASSERT_EQ(0, pipe2(ends, O_NONBLOCK));
    std::vector<char> read;
    CRunLoop* loop = CRunLoop::GetCurrent();
    // The callback returns how much it handled, 1 for a byte taken and 0 for none, and RunOnce
    // tells the two apart as true and false.
    loop->SetInputSource(ends[0], [&] {
        char byte = 0;
        // The size check limits the source to one byte for the whole test. The :: is needed
        // because the local vector hides the system call's name.
        if (read.size() < 1 && ::read(ends[0], &byte, 1) == 1)
        {
            read.push_back(byte);
            return 1;
        }
        return 0;
    });
    EXPECT_FALSE(loop->RunOnce(DefaultRunLoopMode, 0.01)) << "nothing readable, nothing ran";

    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(1, ::write(ends[1], "x", 1));
    });
    const auto start = std::chrono::steady_clock::now();
    // The 20 s limit is twice what the time check below allows, so a loop that just waited it out
    // would fail there.
    EXPECT_TRUE(loop->RunOnce(DefaultRunLoopMode, 20.0));
    writer.join();
    EXPECT_EQ(std::vector<char>{'x'}, read);

    CThread* gui = CThread::GetCurrent();
    std::thread other([&] { PerformSelector(m_Target, RegisterSelector("record"), gui, nullptr, false); });
    EXPECT_TRUE(loop->RunOnce(DefaultRunLoopMode, 20.0));
    other.join();
    EXPECT_EQ(std::vector<std::string>{"record"}, Calls());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "woken, not timed out";

    // The callback holds references to locals and the loop outlives them, so it is removed first,
    // before its descriptor is closed.
    loop->SetInputSource(-1, nullptr);
    close(ends[0]);
    close(ends[1]);
}

// The system clock: a short timer fires while the loop waits for it.
TEST(RunLoopSystemClock, ATimerFiresAfterItsIntervalOfRealTime)
{
    ASSERT_FALSE(IsTestClockInUse());
    int fired = 0;
    const double start = GetAbsoluteTime();
    CRunLoopTimer* timer = CRunLoopTimer::Create(start + 0.02, 0.0, &CountFiring, &fired);
    CRunLoop::GetCurrent()->AddTimer(timer, DefaultRunLoopMode);
    // A turn may end without the timer having fired, so turns are repeated, 100 at most.
    for (int turn = 0; turn < 100 && fired == 0; ++turn)
        CRunLoop::GetCurrent()->RunOnce(DefaultRunLoopMode, 1.0);
    EXPECT_EQ(1, fired);
    EXPECT_GE(GetAbsoluteTime() - start, 0.02);
    timer->Release();
}

} // namespace
} // namespace Platform::RunLoops
