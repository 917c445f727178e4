#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::CoreUtilities {

/// Ties a subscription to the lifetime of an object: the listener is added to the
/// provider on construction and removed on destruction.
/// Ownership: neither the provider nor the listener; both must outlive the helper.
/// Thread: the provider's. Real-time safe: no (adding allocates).
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;
    virtual ~CCallbackHelper();

private:
    Core::IEventProvider* m_Provider;
    Core::ICommand* m_Listener;
};

} // namespace Orvex::CoreUtilities
