// One action (a person's event, a load, a restore) bounds the steps of all
// the changes it starts together; outside one, each change has only its
// own budget.

#include "Orvex/DataModel/PropagationStep.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Orvex::DataModel::CPropagationAction;
using Orvex::DataModel::CPropagationHold;
using Orvex::DataModel::CPropagationStep;

/// Runs `changes` changes of one step each, as the listeners of one object
/// written outside any step do; whether the last one passed its value on.
bool LastOfChangesPasses(long long changes)
{
    bool passes = false;
    for (long long change = 0; change < changes; ++change)
    {
        const CPropagationStep step;
        passes = step.Passes();
    }
    return passes;
}

TEST(PropagationAction, TheChangesOfOneActionStopTogetherPastItsBound)
{
    enum class EScope
    {
        None,
        Action,
        Hold
    };
    const struct
    {
        const char* name;
        EScope scope;
        bool bounded;
    } cases[] = {
        {"outside an action", EScope::None, false},
        {"in a person's action", EScope::Action, true},
        {"in a hold", EScope::Hold, true},
    };
    for (const auto& each : cases)
    {
        CPropagationStep::TakeStopped();
        std::optional<CPropagationAction> action;
        std::optional<CPropagationHold> hold;
        if (each.scope == EScope::Action)
            action.emplace();
        if (each.scope == EScope::Hold)
            hold.emplace();
        EXPECT_TRUE(LastOfChangesPasses(CPropagationStep::MaxActionSteps)) << each.name;
        EXPECT_EQ(LastOfChangesPasses(1), !each.bounded) << each.name;
        hold.reset();
        action.reset();
        EXPECT_EQ(CPropagationStep::TakeStopped().actionPastBudget, each.bounded ? 1 : 0) << each.name;
        // What an action spent is its own: a change after it, outside any
        // action, passes, and the next action starts with its whole bound.
        EXPECT_TRUE(LastOfChangesPasses(1)) << each.name;
        const CPropagationAction next;
        EXPECT_TRUE(LastOfChangesPasses(1)) << each.name;
    }
}

} // namespace
