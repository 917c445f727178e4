#pragma once

#include "Orvex/Core/Capture.h"

namespace Orvex::DataModel::Controls {

// A control brackets a user gesture on its object: its own capture state
// changes first (its listeners learn of the gesture before the object's do),
// and the object is captured and released once per gesture however often the
// widget calls.
// Thread: the control's. Real-time safe: as the object's capture is.

/// Begins the gesture unless one is under way.
inline void CaptureGesture(Core::ICapture& control, Core::ICapture& object)
{
    if (control.IsCaptured())
        return;
    control.Capture();
    object.Capture();
}

/// Ends the gesture under way, if any.
inline void ReleaseGesture(Core::ICapture& control, Core::ICapture& object)
{
    if (!control.IsCaptured())
        return;
    control.Release();
    object.Release();
}

} // namespace Orvex::DataModel::Controls
