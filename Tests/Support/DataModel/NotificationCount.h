#pragma once

#include "Orvex/Core/EventProvider.h"

#include "Support/Core/CountingListener.h"

#include <functional>

namespace Orvex::Tests {

/// How many times `provider` notifies while `action` runs.
inline int CountNotifications(Core::IEventProvider& provider, const std::function<void()>& action)
{
    CCountingListener listener;
    provider.AddListener(&listener);
    action();
    provider.RemoveListener(&listener);
    return listener.count;
}

} // namespace Orvex::Tests
