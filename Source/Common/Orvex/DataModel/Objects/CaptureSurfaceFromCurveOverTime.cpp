/*
 * Samples a curve on a timer into a history that reads as a surface. Connect sets the axes and the
 * curve that stands for times before the oldest sample, AddSample adds the curve's current shape
 * at the given time, and Disconnect ends the sampling.
 */
#include "Orvex/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"

#include "Orvex/Math/ConstantFunction.h"

namespace Orvex::DataModel::Objects {

namespace {

constexpr int SurfaceRefreshTimeMs = 100;

} // namespace

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Source& source,
                                                                   System::ITimerProvider* timerProvider,
                                                                   IStopwatch* clock)
    : TCaptureObjectOverTime(timerProvider, clock, SurfaceRefreshTimeMs)
{
    // Connected before the timer starts, so that the first tick already has a source to sample.
    Connect(source);
    Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
}

void CCaptureSurfaceFromCurveOverTime::Connect(Source& source)
{
    Disconnect();
    m_Source = &source;
    const IConstCurveInfo& info = source.GetConstInfo();
    // Has to follow Disconnect, which sets the default curve to 0 and would otherwise overwrite
    // this one.
    m_History.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    m_Info.SetYInfo(info.GetXInfo());
    m_Info.SetZInfo(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_Source = nullptr;
    m_History.SetDefaultCurve(Math::CConstantFunction(0.0f));
    m_ValueChanged.Notify();
}

bool CCaptureSurfaceFromCurveOverTime::AddSample(float seconds)
{
    if (m_Source == nullptr)
        return false;
    m_History.AddCurve(seconds, m_Source->GetValue());
    return true;
}

void CCaptureSurfaceFromCurveOverTime::OnDurationChanged()
{
    m_ValueChanged.Notify();
}

} // namespace Orvex::DataModel::Objects
