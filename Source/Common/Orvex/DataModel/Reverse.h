#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::DataModel {

/// The option that turns a mapping upside down: a normalised result y becomes
/// 1 - y. Links, connections, multiple links and viewer configurations offer it.
/// Thread: the implementer's (one at a time). Real-time safe: yes.
class IReverse
{
public:
    /// Notifies the reverse-changed provider only when the flag changes.
    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReverse() const = 0;
    /// Ownership: the implementer's own provider.
    virtual Core::IEventProvider& GetReverseChangedEventProvider() = 0;
    virtual ~IReverse() = default;
};

} // namespace Orvex::DataModel
