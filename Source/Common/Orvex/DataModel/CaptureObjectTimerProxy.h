#pragma once

#include "Orvex/Core/RefreshTime.h"
#include "Orvex/DataModel/CaptureObjectProxy.h"

namespace Orvex::DataModel {

/// A proxy that publishes its source's changes at the ticks of a timer, at most
/// once per refresh period.
/// Thread and real-time safety: as the implementer states. Units: milliseconds.
template <class O>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<O>, public virtual Core::IRefreshTime
{
};

/// The writable form: writes go to the source at once.
template <class CO, class O>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<CO>,
                                  public virtual TICaptureObjectProxy<CO, O>
{
};

} // namespace Orvex::DataModel
