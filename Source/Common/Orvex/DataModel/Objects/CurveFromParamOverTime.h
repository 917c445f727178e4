#pragma once

#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/CaptureObjectOverTime.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Stopwatch.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/SweptValues.h"

namespace Orvex::DataModel::Objects {

/// The history of a float parameter as a curve: x is the time in seconds (0 =
/// the newest sample), y the parameter's value then. The parameter is sampled
/// every 50 ms (unless set), never listened to, so a change that starts and
/// ends between two ticks does not show. Before the oldest sample the curve is
/// the parameter's default value (0 without a parameter). Keeps 10 s unless
/// set.
/// Thread, real-time safety, units and ownership: see
/// `TCaptureObjectOverTime`; sampling allocates nothing.
class CCurveFromParamOverTime
    : public TCaptureObjectOverTime<const Math::IFunction&, IConstCurveInfo, CCurveInfo, Math::CSweptValues>
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;

    /// Samples `source`; `clock` measures the sample times (null: the precise
    /// clock).
    CCurveFromParamOverTime(Source& source, System::ITimerProvider* timerProvider, IStopwatch* clock = nullptr);
    ~CCurveFromParamOverTime() override;

    /// Samples `source` from now on; the y axis becomes a copy of its
    /// description. The samples stay; nobody is notified.
    void Connect(Source& source);
    /// Stops sampling; the samples stay. Nobody is notified.
    void Disconnect() override;

protected:
    bool AddSample(float seconds) override;

private:
    Source* m_Source = nullptr;
};

} // namespace Orvex::DataModel::Objects
