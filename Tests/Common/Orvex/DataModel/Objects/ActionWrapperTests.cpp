// The action wrappers over a target object: where the enabled state comes
// from, who tells of its changes, and the posted execution that a destroyed
// action no longer reaches.
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/DataModel/Objects/ActionWrapper.h"
#include "Orvex/DataModel/Objects/ConstAsyncActionWrapper.h"

#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::DataModel::Objects {
namespace {

// SetOn changes the flag silently, and `changed` fires only when a test notifies it by hand. A
// notification counted right after SetEnabled therefore comes from the wrapper.
struct STarget
{
    void Run() { ++runs; }
    bool IsOn() const { return on; }
    void SetOn(bool value) { on = value; }
    Core::IEventProvider& Changed() { return changed; }

    int runs = 0;
    bool on = false;
    Core::CEventProvider changed;
};

TEST(ActionWrapper, EnabledStateComesFromTheTargetWhenItHasOne)
{
    struct SCase
    {
        bool getter;
        bool setter;
        bool provider;
        bool enabledAtFirst;
        // Notifications heard after a single SetEnabled: 1 when the wrapper tells of the change
        // itself, 0 when it leaves that to the target.
        int notifiedBySetEnabled;
    };
    // Only a target with both a setter and a provider tells of the change itself.
    for (const SCase& c :
         {SCase{false, false, false, true, 1}, SCase{true, false, false, false, 1},
          SCase{true, true, false, false, 1}, SCase{true, true, true, false, 0}, SCase{false, false, true, true, 1}})
    {
        STarget target;
        TActionWrapper<STarget> action(&target, &STarget::Run, c.getter ? &STarget::IsOn : nullptr,
                                       c.setter ? &STarget::SetOn : nullptr,
                                       c.provider ? &STarget::Changed : nullptr);
        Tests::CCountingListener counter;
        action.GetEnableChangedEventProvider().AddListener(counter);
        // Without a getter the action starts enabled although the target's flag is false; with one
        // it reports that flag.
        EXPECT_EQ(action.IsEnabled(), c.enabledAtFirst);

        action.SetEnabled(!action.IsEnabled());
        EXPECT_EQ(counter.count, c.notifiedBySetEnabled);
        // The new state reaches the target only through a setter. With a getter alone,
        // SetEnabled(true) still notifies but the flag stays false.
        EXPECT_EQ(target.on, c.setter ? !c.enabledAtFirst : false);

        // With getter, setter and provider the total goes from 0 to 1 here; with none of them it
        // stays at the 1 from SetEnabled.
        target.changed.Notify();
        EXPECT_EQ(counter.count, c.notifiedBySetEnabled + (c.provider ? 1 : 0))
            << "the target's provider is forwarded";
        // In the cases without a getter SetEnabled(false) has just been called, and the target
        // still runs: Execute does not check the enabled state.
        action.Execute();
        EXPECT_EQ(target.runs, 1);
    }
}

/// Keeps posted commands until the test runs them.
class CQueue : public virtual System::IThreadInvoker
{
public:
    // Invoke queues as well, so nothing runs inside the call whichever of the two is used.
    bool Invoke(Core::ICommand* command, bool owned) override { return Post(command, owned); }
    bool Post(Core::ICommand* command, bool owned) override
    {
        queued.emplace_back(command, owned);
        return true;
    }
    void RunAll()
    {
        // A command run here must not post to this same queue, as a growing vector would
        // invalidate the loop.
        for (auto& [command, owned] : queued)
        {
            command->Execute();
            if (owned)
                delete command;
        }
        queued.clear();
    }

    std::vector<std::pair<Core::ICommand*, bool>> queued;
};

TEST(ConstAsyncActionWrapper, ExecutePostsAndADestroyedActionRunsNothing)
{
    STarget target;
    CQueue queue;
    auto action = std::make_unique<TConstAsyncActionWrapper<STarget>>(&target, &STarget::Run, &queue);
    EXPECT_TRUE(action->IsEnabled());
    action->Execute();
    EXPECT_EQ(target.runs, 0) << "posted, not run";
    queue.RunAll();
    EXPECT_EQ(target.runs, 1);

    action->Execute();
    // The command is still queued when its action goes. RunAll executes it all the same, and it
    // must notice that the action is gone: the count stays at 1.
    action.reset();
    queue.RunAll();
    EXPECT_EQ(target.runs, 1);

    // The null invoker leaves Execute nowhere to post, while the enabled state still comes from
    // the target, whose flag is false.
    TConstAsyncActionWrapper<STarget> withGetter(&target, &STarget::Run, nullptr, &STarget::IsOn);
    EXPECT_FALSE(withGetter.IsEnabled());
    withGetter.Execute();
    EXPECT_TRUE(queue.queued.empty()) << "without an invoker nothing is posted";
}

} // namespace
} // namespace Orvex::DataModel::Objects
