#pragma once

#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectTimeLink.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Stopwatch.h"

namespace Orvex::DataModel::Objects {

/// The time link of float parameters: a transition moves the destination
/// linearly from its value at the change to the source's value, limited to the
/// destination's range. It ends when its time is up, or at the first tick that
/// finds the destination already at the end value (something else put it
/// there).
/// Thread, real-time safety, units and ownership: see `TCaptureObjectTimeLink`.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                            TICaptureObject<float, IConstParamInfo>>
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;
    using Destination = TICaptureObject<float, IConstParamInfo>;

    /// Disabled; every pointer may be null. `clock` measures the transitions
    /// (null: the precise clock).
    CCaptureParamTimeLink(System::ITimerProvider* timerProvider, Source* source, Destination* destination,
                          IStopwatch* clock = nullptr);
    ~CCaptureParamTimeLink() override;

protected:
    bool BeginTransition() override;
    bool ApplyProgress(double progress) override;

private:
    float m_Start = 0.0f;
    float m_End = 0.0f;
};

} // namespace Orvex::DataModel::Objects
