#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/Containers/Count.h"
#include "Orvex/Core/Disconnect.h"
#include "Orvex/Core/EventProvider.h"

#include <limits>

namespace Orvex::DataModel {

/// A collection of repeated items (the items of a skin's COLLECTION or
/// FOREACH) seen from a model: how many items it has, and when that changes.
/// `Disconnect` detaches every item from what it listens to, before the
/// collection or its sources go away.
/// Thread: one at a time (the thread of its model). Real-time safe: no.
/// Ownership: the providers are the collection's; listeners are borrowed.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    /// Notified with the new count before any item is created or removed.
    virtual Core::TIArgEventProvider<int>& GetCountChangeProvider() = 0;
    /// Notified after the items changed, when the count reads the new value.
    virtual Core::IEventProvider& GetChangeProvider() = 0;
};

/// A collection whose count its users set: `SetCount` creates or removes
/// items to match.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
public:
    /// The largest count `SetCount` gives now: one above it is taken down to
    /// it or refused. The most an int holds unless a collection says less.
    virtual int GetLargestCount() const { return std::numeric_limits<int>::max(); }
    /// While held, `SetCount` leaves the count and the items as they are:
    /// for one who keeps the count it gave while others write it (a restore
    /// that gives back a count several links write, while they resume). The
    /// last call decides. A collection that cannot hold does nothing.
    virtual void HoldCount(bool /*held*/) {}
};

} // namespace Orvex::DataModel
