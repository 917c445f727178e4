/*
 * Checks how CMTEventProvider notifies its listeners under a lock that the notifying thread may
 * take again while other threads wait for it. Listeners count their calls and can run an action,
 * which the tests use to change the provider during a walk or to hold the walk open. Promises and
 * futures tell the test when a walk has begun and let it continue. NotifyWithoutWaiting is the
 * exception to the waiting: if the lock is taken it leaves the notification owed, and a later
 * NotifyOwed delivers it.
 */
#include "Orvex/Core/System/MTEventProvider.h"

#include "Support/Core/ThreadProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

using Orvex::Core::ICommand;
using Orvex::System::CMTEventProvider;
using Orvex::Tests::CThreadedCall;

namespace {

// A listener that counts its calls and then runs an optional action, which may even delete the
// listener itself.
class CActionListener : public ICommand
{
public:
    explicit CActionListener(std::function<void()> action = nullptr) : m_Action(std::move(action)) {}

    void Execute() override
    {
        // The action is copied to the stack and the count raised first, because the call may
        // delete this object; no member may be used after it.
        const std::function<void()> run = m_Action;
        ++count;
        if (run)
            run();
    }

    // Atomic because the test thread reads it while other threads may be notifying.
    std::atomic<int> count{0};

private:
    std::function<void()> m_Action;
};

} // namespace

TEST(MTEventProviderTests, ListenersMayChangeTheProviderFromTheNotifyingThread)
{
    CMTEventProvider provider;
    CActionListener added;
    ICommand* self = nullptr;
    CActionListener adder([&] { provider.AddListener(added); });
    // Captures the variable self by reference, since the pointer is known only after construction.
    // RemoveListener with true deletes the listener and sets self to null.
    auto* remover = new CActionListener([&] { provider.RemoveListener(self, true); });
    self = remover;
    provider.AddListener(self);
    provider.AddListener(&adder);

    CThreadedCall notify([&] {
        provider.Notify();
        return true;
    });
    ASSERT_TRUE(notify.FinishesWithin()); // the lock is taken again, not waited for
    EXPECT_EQ(self, nullptr);
    // The first listener removed itself during the walk, yet the one after it is not skipped, and
    // the listener added meanwhile is reached in the same walk.
    EXPECT_EQ(adder.count, 1);
    EXPECT_EQ(added.count, 1);
}

TEST(MTEventProviderTests, OtherThreadsWaitUntilTheNotificationIsOver)
{
    CMTEventProvider provider;
    std::promise<void> running;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    CActionListener blocker([&] {
        // Only the first walk stops here; later ones pass at once, and the promise is never set
        // twice, which would throw.
        if (!std::exchange(first, false))
            return;
        running.set_value();
        // The limit lets the walk end by itself if the test fails before it releases it.
        released.wait_for(std::chrono::seconds(10));
    });
    CActionListener late;
    CActionListener leaving;
    provider.AddListener(blocker);
    provider.AddListener(leaving);

    CThreadedCall notify([&] {
        provider.Notify();
        return true;
    });
    // From here on the blocker is known to be inside the walk, so the provider's lock is held by
    // the notifying thread.
    ASSERT_EQ(running.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    CThreadedCall add([&] {
        provider.AddListener(late);
        return true;
    });
    CThreadedCall remove([&] {
        provider.RemoveListener(&leaving);
        return true;
    });
    CThreadedCall otherNotify([&] {
        provider.Notify();
        return true;
    });
    EXPECT_TRUE(add.IsBlocked());
    EXPECT_TRUE(remove.IsBlocked());
    EXPECT_TRUE(otherNotify.IsBlocked());
    EXPECT_FALSE(add.FinishesWithin(std::chrono::milliseconds(0)));
    EXPECT_FALSE(remove.FinishesWithin(std::chrono::milliseconds(0)));
    EXPECT_FALSE(otherNotify.FinishesWithin(std::chrono::milliseconds(0)));
    // This listener comes after the blocker in the list and has therefore not been reached yet.
    EXPECT_EQ(leaving.count, 0);

    release.set_value();
    ASSERT_TRUE(notify.FinishesWithin());
    ASSERT_TRUE(add.FinishesWithin());
    ASSERT_TRUE(remove.FinishesWithin());
    ASSERT_TRUE(otherNotify.FinishesWithin());
    // The first walk finished before any of the others got in.
    EXPECT_GE(leaving.count, 1);

    // The three waiting calls may get the lock in any order, so the counts at this point vary;
    // only the change made by one more Notify is certain.
    const int lateBefore = late.count;
    const int leavingBefore = leaving.count;
    provider.Notify();
    EXPECT_EQ(late.count, lateBefore + 1);
    EXPECT_EQ(leaving.count, leavingBefore);
}

TEST(MTEventProviderTests, ManyThreadsAddNotifyAndRemoveConcurrently)
{
    constexpr int ThreadCount = 4;
    constexpr int Rounds = 300;
    CMTEventProvider provider;
    CActionListener shared;
    provider.AddListener(shared);

    // The listeners are declared before the threads and so outlive them.
    std::vector<std::unique_ptr<CActionListener>> own;
    std::vector<std::unique_ptr<CThreadedCall>> threads;
    for (int t = 0; t < ThreadCount; ++t)
        own.push_back(std::make_unique<CActionListener>());
    for (int t = 0; t < ThreadCount; ++t)
    {
        CActionListener* listener = own[t].get();
        threads.push_back(std::make_unique<CThreadedCall>([&provider, listener] {
            for (int round = 0; round < Rounds; ++round)
            {
                provider.AddListener(listener);
                provider.Notify();
                provider.RemoveListener(listener);
            }
            return true;
        }));
    }
    for (auto& thread : threads)
        ASSERT_TRUE(thread->FinishesWithin(std::chrono::seconds(60)));

    // The shared listener stays registered throughout, so each of the 4 * 300 = 1200 notifications
    // must reach it, none lost or doubled.
    EXPECT_EQ(shared.count, ThreadCount * Rounds);
    // A listener is registered during its own thread's 300 notifications and, by chance, during
    // some of the others, so its count lies between 300 and 1200.
    for (auto& listener : own)
        EXPECT_GE(listener->count, Rounds);

    const int sharedBefore = shared.count;
    provider.Notify();
    EXPECT_EQ(shared.count, sharedBefore + 1);
    for (auto& listener : own)
        EXPECT_LE(listener->count, ThreadCount * Rounds);
}

TEST(MTEventProviderTests, NotifyingWithoutWaitingOwesTheNotificationWhileAnotherThreadHoldsTheLock)
{
    CMTEventProvider provider;
    std::promise<void> running;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Switches the blocking on for a single walk; while it is false, the blocker returns at once.
    std::atomic<bool> holding{false};
    CActionListener blocker([&] {
        if (!holding.load())
            return;
        running.set_value();
        released.wait_for(std::chrono::seconds(10));
    });
    provider.AddListener(blocker);

    provider.NotifyOwed();
    EXPECT_EQ(blocker.count, 0) << "nothing owed yet";
    provider.NotifyWithoutWaiting();
    EXPECT_EQ(blocker.count, 1) << "a free lock notifies at once";

    holding = true;
    CThreadedCall notify([&] {
        provider.Notify();
        return true;
    });
    ASSERT_EQ(running.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Cleared while the blocker already waits past its check, so the walks that follow neither
    // block nor set the promise again.
    holding = false;

    // Both calls find the lock taken: the first leaves a notification owed, the second cannot pay
    // it yet and keeps it owed.
    CThreadedCall audio([&] {
        provider.NotifyWithoutWaiting();
        provider.NotifyOwed();
        return true;
    });
    ASSERT_TRUE(audio.FinishesWithin()) << "the audio side never waits";
    EXPECT_EQ(blocker.count, 2) << "only the other thread's walk ran";

    release.set_value();
    ASSERT_TRUE(notify.FinishesWithin());
    // The lock is free again, so the debt is paid with one walk; the next call finds nothing owed
    // and the count stays at 3.
    provider.NotifyOwed();
    EXPECT_EQ(blocker.count, 3) << "the owed notification is paid once";
    provider.NotifyOwed();
    EXPECT_EQ(blocker.count, 3);
}
