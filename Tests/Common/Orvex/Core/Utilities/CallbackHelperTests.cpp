/*
 * Checks that a helper object registers a listener with an event provider when built and removes
 * that listener alone when destroyed, without owning it.
 */
#include "Orvex/Core/Utilities/CallbackHelper.h"

#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <memory>

using Orvex::Core::CEventProvider;
using Orvex::CoreUtilities::CCallbackHelper;
using Orvex::Tests::CCountingListener;

TEST(CallbackHelperTests, SubscriptionLastsAsLongAsTheHelper)
{
    CEventProvider provider;
    CCountingListener listener;
    CCountingListener other;
    provider.AddListener(other);

    auto helper = std::make_unique<CCallbackHelper>(&provider, &listener);
    provider.Notify();
    EXPECT_EQ(listener.count, 1);

    helper.reset();
    provider.Notify();
    // Still 1, while the other listener has counted both notifications.
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(other.count, 2);

    // The listener survives its subscription and can be registered again.
    CCallbackHelper again(&provider, &listener);
    provider.Notify();
    EXPECT_EQ(listener.count, 2);
}
