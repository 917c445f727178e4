/*
 * Checks a queue that collects posted commands and runs them together when its timer ticks. The
 * serializer registers itself with the timer provider on Start and leaves it on Stop; posts are
 * accepted in both states but run only on a tick while started. The fake timer ticks only when a
 * test says so, which makes the moment of each flush exact.
 */
#include "Orvex/Core/System/ThreadInvokerSerializer.h"

#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Orvex::System::CThreadInvokerSerializer;
using Orvex::Tests::CFakeThreadInvoker;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::CJournal;
using Orvex::Tests::CTestCommand;

namespace {

constexpr int RefreshMs = 50;

struct ThreadInvokerSerializerTests : ::testing::Test
{
    CFakeThreadInvoker target;
    CFakeTimerProvider timer;
    // Declared after the target and the timer because it is given their addresses: it is built
    // after them and destroyed before them.
    CThreadInvokerSerializer serializer{&target, &timer, RefreshMs};
    CJournal journal;

    CTestCommand* Writing(const std::string& entry, std::atomic<bool>* deleted = nullptr)
    {
        return new CTestCommand([this, entry] { journal.Write(entry); }, deleted);
    }
};

} // namespace

TEST_F(ThreadInvokerSerializerTests, CommandsPostedFromAnotherThreadRunInOrderOnTheNextTick)
{
    serializer.Start();
    EXPECT_EQ(RefreshMs, timer.GetPeriod(&serializer));
    std::atomic<bool> deleted{false};
    std::thread poster([&] {
        serializer.Post(Writing("1", &deleted), true);
        serializer.Post(Writing("2"), true);
        serializer.Post(Writing("3"), true);
    });
    // Joining before the tick makes sure that all three posts are queued, so the single flush
    // below must run them all.
    poster.join();
    EXPECT_TRUE(journal.Read().empty()) << "nothing runs before the tick";

    timer.Tick();
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), journal.Read());
    EXPECT_TRUE(deleted);
}

TEST_F(ThreadInvokerSerializerTests, CommandsPostedDuringAFlushRunInTheSameFlush)
{
    serializer.Start();
    serializer.Post(new CTestCommand([this] {
                        journal.Write("first");
                        // The post comes from inside a running command, so the serializer must
                        // accept new entries while it flushes and must look for them before the
                        // flush ends.
                        serializer.Post(Writing("posted by the first"), true);
                    }),
                    true);
    timer.Tick();
    EXPECT_EQ((std::vector<std::string>{"first", "posted by the first"}), journal.Read());
}

TEST_F(ThreadInvokerSerializerTests, PostsWhileStoppedWaitForStartAndTheNextTick)
{
    CTestCommand borrowed;
    serializer.Post(&borrowed, false);
    serializer.Execute(); // a stray tick of a stopped serializer runs nothing
    EXPECT_EQ(0, borrowed.runs);

    serializer.Start();
    timer.Tick();
    EXPECT_EQ(1, borrowed.runs);

    serializer.Stop();
    EXPECT_FALSE(timer.IsTiming(&serializer));
    // The second round posts after a Stop, not before the first Start, and must wait in the same
    // way.
    serializer.Post(&borrowed, false);
    serializer.Start();
    timer.Tick();
    EXPECT_EQ(2, borrowed.runs);
}

TEST_F(ThreadInvokerSerializerTests, CancelAllAndDestructionReleasePendingCommandsUnrun)
{
    std::atomic<bool> cancelled{false};
    CTestCommand borrowed;
    serializer.Post(Writing("cancelled", &cancelled), true);
    // Posted with false, the command stays the test's own. Cancelling must forget it without
    // deleting it, as it lives on the stack.
    serializer.Post(&borrowed, false);
    serializer.CancelAll();
    EXPECT_TRUE(cancelled);
    // The tick after the cancel shows that the queue was really emptied and that neither command
    // is run late.
    serializer.Start();
    timer.Tick();
    EXPECT_TRUE(journal.Read().empty());
    EXPECT_EQ(0, borrowed.runs);
    serializer.Stop();

    std::atomic<bool> destroyed{false};
    {
        CThreadInvokerSerializer shortLived(&target, &timer, RefreshMs);
        // This serializer is never started, so only its destructor can release the command.
        shortLived.Post(Writing("destroyed", &destroyed), true);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(journal.Read().empty());
}

TEST_F(ThreadInvokerSerializerTests, InvokeGoesStraightToTheTarget)
{
    CTestCommand command;
    // No timer is started and no tick is given, so the one run can only have come from the call
    // itself.
    EXPECT_TRUE(serializer.Invoke(&command, false));
    EXPECT_EQ(1, command.runs) << "not batched";
}

TEST_F(ThreadInvokerSerializerTests, ANewRefreshTimeRestartsARunningTimer)
{
    serializer.SetRefreshTime(80);
    EXPECT_EQ(80, serializer.GetRefreshTime());
    EXPECT_FALSE(timer.IsTiming(&serializer)) << "stopped: only stored";

    serializer.Start();
    serializer.SetRefreshTime(80);
    // The single 80 was recorded by Start. Setting the same time again adds no second entry, while
    // 30 below restarts the timer with the new period.
    EXPECT_EQ((std::vector<int>{80}), timer.startedPeriods) << "unchanged: nothing";
    serializer.SetRefreshTime(30);
    EXPECT_EQ(30, timer.GetPeriod(&serializer));
    serializer.Stop();
}
