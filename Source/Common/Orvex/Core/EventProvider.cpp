/*
 * Notifying executes listeners through the base walk, which skips those still running.
 */
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Core {

CEventProvider::~CEventProvider() = default;

void CEventProvider::Notify() const
{
    NotifyEach([](ICommand& listener) { listener.Execute(); });
}

} // namespace Orvex::Core
