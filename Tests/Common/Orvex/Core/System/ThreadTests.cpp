/*
 * Checks the thread wrapper from construction to join, and the variant that runs a command object.
 * The entry functions report what they see through a context pointer, and promises hold both sides
 * in step so that no test relies on sleeping. Start and Join return 0 on success.
 */
#include "Orvex/Core/System/Thread.h"

#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using Orvex::System::CCommandThread;
using Orvex::System::CThread;
using Orvex::Tests::CTestCommand;

namespace {

/// What the entry function saw on its thread.
struct SEntryProbe
{
    std::atomic<int> calls{0};
    // Has to be set before the thread starts, because the entry function follows it without a
    // check.
    CThread* thread = nullptr;
    std::atomic<bool> wasCurrent{false};
    // Needs no atomic: the thread writes it before it ends, and the test reads it only after a
    // successful join.
    CThread::ThreadId id{};
    // Holds the entry function back until the test releases it, so the thread is certain to be
    // still running when the timed join is tried.
    std::promise<void> mayReturn;
};

int RecordEntry(void* context)
{
    auto* probe = static_cast<SEntryProbe*>(context);
    ++probe->calls;
    probe->wasCurrent = probe->thread->IsCurrentThread();
    probe->id = CThread::GetCurrentThreadId();
    probe->mayReturn.get_future().wait();
    return 0;
}

int SendId(void* context)
{
    static_cast<std::promise<CThread::ThreadId>*>(context)->set_value(CThread::GetCurrentThreadId());
    return 0;
}

bool IsCurrentOnAnotherThread(const CThread& thread)
{
    return std::async(std::launch::async, [&thread] { return thread.IsCurrentThread(); }).get();
}

} // namespace

TEST(ThreadTests, NeverStartedThreadIsNoThreadAndCannotBeJoined)
{
    SEntryProbe probe;
    // The false leaves the thread unstarted, so the entry is never called and the probe's null
    // thread pointer is never used.
    CThread thread(&RecordEntry, &probe, false);
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_FALSE(IsCurrentOnAnotherThread(thread));
    EXPECT_NE(0, thread.Join(-1));
    EXPECT_EQ(0, probe.calls);
}

TEST(ThreadTests, RunsTheEntryOnItsOwnThreadUntilJoined)
{
    SEntryProbe probe;
    CThread thread(&RecordEntry, &probe, false);
    probe.thread = &thread;
    ASSERT_EQ(0, thread.Start());

    // Only -1 is supported: any other time-out returns at once, thread or not.
    EXPECT_NE(0, thread.Join(100));
    // Without this the entry would wait for ever, and so would the join below.
    probe.mayReturn.set_value();
    ASSERT_EQ(0, thread.Join(-1));

    EXPECT_EQ(1, probe.calls);
    EXPECT_TRUE(probe.wasCurrent);
    EXPECT_FALSE(CThread::IsSameThread(probe.id, CThread::GetCurrentThreadId()));
    EXPECT_TRUE(CThread::IsSameThread(CThread::GetCurrentThreadId(), CThread::GetCurrentThreadId()));
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_NE(0, thread.Join(-1)) << "a joined thread is forgotten";
}

TEST(ThreadTests, StartsAtConstructionAndJoinsByHandle)
{
    std::promise<CThread::ThreadId> started;
    std::future<CThread::ThreadId> id = started.get_future();
    CThread thread(&SendId, &started, true);
    // Waiting for the id shows that the constructor alone started the thread. The join then goes
    // through the static function and needs nothing but that id.
    EXPECT_EQ(0, CThread::JoinThread(id.get()));
}

TEST(ThreadTests, NullEntryEndsAtOnce)
{
    CThread thread(nullptr, nullptr, true);
    // A null entry still gives a real thread that can be joined; it just has nothing to call.
    EXPECT_EQ(0, thread.Join(-1));
}

TEST(CommandThreadTests, RunsItsCommandOnceAndDeletesItOnlyWhenOwned)
{
    for (const bool owned : {true, false})
    {
        // Declared outside the inner block so that it outlives both the thread object and the
        // command, and can tell whether the command was deleted.
        std::atomic<bool> deleted{false};
        auto* command = new CTestCommand(nullptr, &deleted);
        {
            CCommandThread thread(command, owned, true);
            ASSERT_EQ(0, thread.Join(-1));
            // Read before the block ends, because an owned command is gone once the thread object
            // has been destroyed.
            EXPECT_EQ(1, command->runs);
        }
        EXPECT_EQ(owned, deleted.load()) << "owned " << owned;
        if (!owned)
            delete command;
    }
}
