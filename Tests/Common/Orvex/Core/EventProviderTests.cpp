/*
 * Checks how event providers call their listeners: in insertion order, once per entry, and with
 * defined results when a listener changes the list or notifies again from inside its own call.
 * Scripted listeners write a letter to a shared log, so the order of nested walks can be read from
 * one string. The provider with an argument is checked for the same skipping and self-deletion,
 * and the last test counts heap calls during Notify.
 */
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/EventProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

using namespace Orvex::Core;

namespace {

/// Appends its name to a shared log, then runs its action. The action may delete
/// the listener, so Execute touches no member after it.
class CScriptedListener : public ICommand
{
public:
    CScriptedListener(std::string& log, char name) : m_Log(log), m_Name(name) {}
    ~CScriptedListener() override { ++destroyed; }

    void Execute() override
    {
        // Runs a copy, because an action may reset the member or delete the listener, and either
        // would destroy the function object while it is still executing.
        const std::function<void()> run = action;
        m_Log += m_Name;
        if (run)
            run();
    }

    std::function<void()> action;
    // Shared by all instances and never reset, so tests compare it with a value taken just before
    // their own step.
    static inline int destroyed = 0;

private:
    std::string& m_Log;
    char m_Name;
};

/// The same for events with an int argument: logs its name and the argument.
class CScriptedArgListener : public TIArgCommand<int>
{
public:
    CScriptedArgListener(std::string& log, char name) : m_Log(log), m_Name(name) {}

    void Execute(int argument) override
    {
        // Copied for the same reason as in CScriptedListener: the action may delete this listener.
        const std::function<void(int)> run = action;
        m_Log += m_Name + std::to_string(argument);
        if (run)
            run(argument);
    }

    std::function<void(int)> action;

private:
    std::string& m_Log;
    char m_Name;
};

class EventProviderTests : public ::testing::Test
{
protected:
    // Empties the log as it returns it, so each comparison sees only what was logged since the
    // last one.
    std::string TakeLog() { return std::exchange(log, std::string()); }

    void AddABC()
    {
        provider.AddListener(&a);
        provider.AddListener(&b);
        provider.AddListener(&c);
    }

    // Declared first and so destroyed last, when the listeners below are already gone; its
    // destructor must not touch them.
    CEventProvider provider;
    // Must stand before the listeners, which bind a reference to it when they are constructed.
    std::string log;
    CScriptedListener a{log, 'A'};
    CScriptedListener b{log, 'B'};
    CScriptedListener c{log, 'C'};
};

} // namespace

TEST_F(EventProviderTests, CallsListenersInInsertionOrderOncePerEntry)
{
    provider.AddListener(&a);
    provider.AddListener(b);
    provider.AddListener(&c);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "ABC");

    provider.AddListener(&a);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "ABCA");

    // One call removes both entries of A, the first and the last.
    provider.RemoveListener(&a);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "BC");

    // Removing a listener that was never added leaves the list as it is.
    CScriptedListener unknown(log, 'X');
    provider.RemoveListener(&unknown);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "BC");
}

TEST_F(EventProviderTests, NestedNotificationSkipsEveryRunningListener)
{
    AddABC();

    // B notifies: the nested walk runs A and C, and the outer walk then C again.
    b.action = [this] { provider.Notify(); };
    provider.Notify();
    EXPECT_EQ(TakeLog(), "AB"
                         "AC"
                         "C");

    // Two levels: C notifies inside B's walk, so both B and C are skipped there.
    bool cNotified = false;
    // The flag limits C to one nested Notify. Walk 1 logs A and B, walk 2 inside B logs A and C,
    // walk 3 inside C logs A alone, and walk 1 then ends with C.
    c.action = [&] {
        if (!std::exchange(cNotified, true))
            provider.Notify();
    };
    provider.Notify();
    EXPECT_EQ(TakeLog(), "AB"
                         "AC"
                         "A"
                         "C");
}

TEST_F(EventProviderTests, ListenerAddedDuringNotificationRunsInTheSameWalk)
{
    CScriptedListener d(log, 'D');
    provider.AddListener(&a);
    provider.AddListener(&b);
    // A clears its own action after adding D; otherwise the second Notify would add D again and
    // log it twice.
    a.action = [&] {
        provider.AddListener(&d);
        a.action = nullptr;
    };
    provider.Notify();
    EXPECT_EQ(TakeLog(), "ABD");
    provider.Notify();
    EXPECT_EQ(TakeLog(), "ABD");
}

TEST_F(EventProviderTests, ListenerRemovedBeforeTheWalkReachesItIsNotCalled)
{
    AddABC();
    // The second Notify repeats this removal when C has no entry left, which must do no harm.
    b.action = [this] { provider.RemoveListener(&c); };
    provider.Notify();
    EXPECT_EQ(TakeLog(), "AB");
    provider.Notify();
    EXPECT_EQ(TakeLog(), "AB");
}

TEST_F(EventProviderTests, ListenerMayRemoveAndDeleteItself)
{
    ICommand* self = nullptr;
    auto* listener = new CScriptedListener(log, 'S');
    self = listener;
    // RemoveListener takes the pointer by reference and sets it to null after deleting, so the
    // lambda captures self by reference too.
    listener->action = [&] { provider.RemoveListener(self, true); };

    // Two entries: the running one is unlinked when the walk leaves it, the
    // other one at once.
    provider.AddListener(&a);
    provider.AddListener(self);
    provider.AddListener(&c);
    provider.AddListener(self);
    const int destroyedBefore = CScriptedListener::destroyed;
    provider.Notify();
    EXPECT_EQ(TakeLog(), "ASC");
    EXPECT_EQ(self, nullptr);
    // Two entries referred to the listener, yet it is deleted only once.
    EXPECT_EQ(CScriptedListener::destroyed, destroyedBefore + 1);

    provider.Notify();
    EXPECT_EQ(TakeLog(), "AC");
}

TEST_F(EventProviderTests, ListenerMayDeleteAListenerStillRunningFurtherUp)
{
    ICommand* outer = nullptr;
    auto* notifier = new CScriptedListener(log, 'B');
    outer = notifier;
    notifier->action = [this] { provider.Notify(); };
    // B's Execute is still on the stack one walk up when C deletes it, so it must return without
    // reading a member. C runs again in the outer walk, where outer is already null and the call
    // does nothing.
    c.action = [&] { provider.RemoveListener(outer, true); };

    provider.AddListener(&a);
    provider.AddListener(outer);
    provider.AddListener(&c);
    provider.Notify();
    // C deletes B inside B's nested walk; the outer walk still goes on to C.
    EXPECT_EQ(TakeLog(), "AB"
                         "AC"
                         "C");
    EXPECT_EQ(outer, nullptr);

    provider.Notify();
    EXPECT_EQ(TakeLog(), "AC");
}

TEST_F(EventProviderTests, RemovingEveryEntryDuringTheWalkEndsIt)
{
    AddABC();
    // A removes the entry the walk stands on as well as everything behind it, so no next listener
    // may be called.
    a.action = [this] {
        provider.RemoveListener(&c);
        provider.RemoveListener(&a);
        provider.RemoveListener(&b);
    };
    provider.Notify();
    EXPECT_EQ(TakeLog(), "A");
    provider.Notify();
    EXPECT_EQ(TakeLog(), "");

    // A list emptied from inside a walk must accept new entries and keep their order.
    provider.AddListener(&b);
    provider.AddListener(&c);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "BC");
}

TEST_F(EventProviderTests, RemoveListenerByReferenceDeletesOnlyWhenAsked)
{
    provider.AddListener(&a);
    // A null pointer is accepted even when deletion is asked for, and A keeps its entry.
    ICommand* none = nullptr;
    provider.RemoveListener(none, true);
    EXPECT_EQ(none, nullptr);

    ICommand* kept = new CScriptedListener(log, 'K');
    provider.AddListener(kept);
    // With false only the entry goes; the object and the caller's pointer stay valid, so kept can
    // be added again below.
    provider.RemoveListener(kept, false);
    ASSERT_NE(kept, nullptr);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "A");

    const int destroyedBefore = CScriptedListener::destroyed;
    provider.AddListener(kept);
    provider.AddListener(kept);
    provider.RemoveListener(kept, true);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(CScriptedListener::destroyed, destroyedBefore + 1);
    provider.Notify();
    EXPECT_EQ(TakeLog(), "A");
}

TEST_F(EventProviderTests, DestructionLeavesListenersAlone)
{
    auto* listener = new CScriptedListener(log, 'L');
    const int destroyedBefore = CScriptedListener::destroyed;
    {
        // The provider does not own its listeners: its entries vanish with it, and the test still
        // has to delete the object itself.
        CEventProvider shortLived;
        shortLived.AddListener(listener);
        shortLived.AddListener(listener);
    }
    EXPECT_EQ(CScriptedListener::destroyed, destroyedBefore);
    delete listener;
}

TEST(ArgEventProviderTests, PassesTheArgumentAndSkipsRunningListeners)
{
    TArgEventProvider<int> provider;
    std::string log;
    CScriptedArgListener a(log, 'A');
    CScriptedArgListener b(log, 'B');
    CScriptedArgListener c(log, 'C');
    provider.AddListener(&a);
    provider.AddListener(b);
    provider.AddListener(&c);

    provider.Notify(7);
    EXPECT_EQ(log, "A7B7C7");

    log.clear();
    // B is running during the nested walk and is skipped there, so A2 and C2 are logged before the
    // outer walk reaches C with its own argument 1.
    b.action = [&](int argument) {
        if (argument == 1)
            provider.Notify(2);
    };
    provider.Notify(1);
    EXPECT_EQ(log, "A1B1"
                   "A2C2"
                   "C1");
}

TEST(ArgEventProviderTests, ListenerMayRemoveAndDeleteItself)
{
    TArgEventProvider<int> provider;
    std::string log;
    CScriptedArgListener a(log, 'A');
    TIArgCommand<int>* self = nullptr;
    auto* listener = new CScriptedArgListener(log, 'S');
    self = listener;
    // The deleted listener is the first entry, so this walk must still find A behind it and the
    // next one must start at A.
    listener->action = [&](int) { provider.RemoveListener(self, true); };
    provider.AddListener(self);
    provider.AddListener(&a);

    provider.Notify(1);
    provider.Notify(2);
    EXPECT_EQ(log, "S1A1"
                   "A2");
    EXPECT_EQ(self, nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime supplies this function, so the declaration has to match its signature
// exactly.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

/// Counts heap calls of the calling code while it is armed, through the
/// sanitizer's allocation hooks (the test builds run under AddressSanitizer).
class CHeapCallCounter
{
public:
    static bool IsAvailable()
    {
#if defined(__SANITIZE_ADDRESS__)
        // The static local installs the hooks once, however often it is asked; a result of 0 means
        // they were not accepted.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }

    template <class Code>
    static int Count(Code code)
    {
        // The count is reset before arming and read after disarming, so heap calls outside code()
        // are left out. Frees count as well as allocations.
        s_Calls = 0;
        s_Armed = true;
        code();
        s_Armed = false;
        return s_Calls;
    }

private:
    static void OnMalloc(const volatile void*, size_t)
    {
        if (s_Armed)
            ++s_Calls;
    }
    static void OnFree(const volatile void*)
    {
        if (s_Armed)
            ++s_Calls;
    }

    // Atomic because the hooks run on whichever thread makes the heap call.
    static inline std::atomic<bool> s_Armed{false};
    static inline std::atomic<int> s_Calls{0};
};

class CCallTally
{
public:
    void Count() { ++count; }
    void Add(int amount) { count += amount; }
    int count = 0;
};

} // namespace

TEST(EventProviderAllocationTests, NotifyMakesNoHeapCall)
{
    if (!CHeapCallCounter::IsAvailable())
        GTEST_SKIP() << "needs the sanitizer's allocation hooks";
    // Shows that the hooks really count; without this the zeros expected below would prove
    // nothing.
    ASSERT_GT(CHeapCallCounter::Count([] { delete new int(1); }), 0);

    CCallTally counter;
    TCommand<CCallTally> count(&counter, &CCallTally::Count);
    CEventProvider provider;
    CEventProvider chained;
    // Makes chained a listener of provider, so one Notify reaches count twice: directly and
    // through the second provider.
    TConstCommand<INotify> forward(&chained, &INotify::Notify);
    provider.AddListener(count);
    provider.AddListener(forward);
    chained.AddListener(count);
    EXPECT_EQ(CHeapCallCounter::Count([&] { provider.Notify(); }), 0);

    TArgCommand<CCallTally, int> add(&counter, &CCallTally::Add);
    TArgEventProvider<int> argProvider;
    argProvider.AddListener(add);
    argProvider.AddListener(add);
    EXPECT_EQ(CHeapCallCounter::Count([&] { argProvider.Notify(10); }), 0);

    // The first Notify calls Count twice and the second adds 10 for each of two entries: 2 + 20 =
    // 22.
    EXPECT_EQ(counter.count, 22);
}
