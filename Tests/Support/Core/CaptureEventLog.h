#pragma once

#include "Support/Core/EventLog.h"

namespace Orvex::Tests {

/// Logs the notifications of a capture object (or proxy) as C (capture),
/// V (value changed) and R (release).
template <class CaptureObject>
void WatchCaptureObject(CEventLog& log, CaptureObject& object)
{
    log.Watch(object.GetCaptureEventProvider(), 'C');
    log.Watch(object.GetValueChangedEventProvider(), 'V');
    log.Watch(object.GetReleaseEventProvider(), 'R');
}

} // namespace Orvex::Tests
