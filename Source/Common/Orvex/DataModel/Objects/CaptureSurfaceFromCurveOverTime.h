#pragma once

#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/CaptureObjectOverTime.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/DataModel/Stopwatch.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/SweptCurvesFunction.h"

namespace Orvex::DataModel::Objects {

/// The history of a curve as a surface: x is the time in seconds (0 = the
/// newest sample), y the curve's x and z the curve's value then. The curve is
/// sampled every 100 ms (unless set), each sample a copy of the whole curve.
/// Before the oldest sample the surface is flat at the default of the curve's
/// y axis (0 without a curve). Keeps 10 s unless set.
/// Thread, real-time safety, units and ownership: see
/// `TCaptureObjectOverTime`; each sample clones the curve.
class CCaptureSurfaceFromCurveOverTime
    : public TCaptureObjectOverTime<const Math::IBinaryFunction&, IConstSurfaceInfo, CSurfaceInfo,
                                    Math::CSweptCurvesFunction>
{
public:
    using Source = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;

    /// Samples `source`; `clock` measures the sample times (null: the precise
    /// clock).
    CCaptureSurfaceFromCurveOverTime(Source& source, System::ITimerProvider* timerProvider,
                                     IStopwatch* clock = nullptr);
    /// Disconnects (which notifies), then stops the timer.
    ~CCaptureSurfaceFromCurveOverTime() override;

    /// Samples `source` from now on; the y axis becomes a copy of its x axis,
    /// the z axis of its y axis. Disconnects first, which notifies.
    void Connect(Source& source);
    /// Stops sampling and notifies; the samples stay.
    void Disconnect() override;

protected:
    bool AddSample(float seconds) override;
    /// The history was emptied: tells the listeners.
    void OnDurationChanged() override;

private:
    Source* m_Source = nullptr;
};

} // namespace Orvex::DataModel::Objects
