#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/ProxyValueUpdate.h"

namespace Orvex::DataModel {

/// A read-only capture object CO (a `TIConstCaptureObject<T, Info>`) that stands
/// in for another object of the same kind, its source, and re-publishes the
/// source's changes on a thread of its own choosing.
/// Thread and real-time safety: as the implementer states.
/// Ownership: the source is borrowed and outlives the proxy.
template <class CO>
class TIConstCaptureObjectProxy : public virtual CO, public virtual IProxyValueUpdate
{
};

/// The writable form: O is the `TICaptureObject<T, Info>` matching CO. Writes go
/// to the source.
template <class CO, class O>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<CO>, public virtual O
{
};

} // namespace Orvex::DataModel
