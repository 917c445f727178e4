/*
 * Records a parameter's value at each `AddSample` into a history that serves as a curve. `Connect`
 * sets the source, the history's default and the y axis; `Disconnect` resets only the first two,
 * so the y axis keeps describing the last source.
 */
#include "Orvex/DataModel/Objects/CurveFromParamOverTime.h"

namespace Orvex::DataModel::Objects {

namespace {

constexpr int CurveRefreshTimeMs = 50;

} // namespace

CCurveFromParamOverTime::CCurveFromParamOverTime(Source& source, System::ITimerProvider* timerProvider,
                                                 IStopwatch* clock)
    : TCaptureObjectOverTime(timerProvider, clock, CurveRefreshTimeMs)
{
    // Connected before the start, so that sampling begins with a source.
    Connect(source);
    Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
}

void CCurveFromParamOverTime::Connect(Source& source)
{
    m_Source = &source;
    m_History.SetDefaultValue(source.GetConstInfo().GetDefault());
    m_Info.SetYInfo(source.GetConstInfo());
}

void CCurveFromParamOverTime::Disconnect()
{
    m_Source = nullptr;
    m_History.SetDefaultValue(0.0f);
}

bool CCurveFromParamOverTime::AddSample(float seconds)
{
    if (m_Source == nullptr)
        return false;
    m_History.AddValue(seconds, m_Source->GetValue());
    return true;
}

} // namespace Orvex::DataModel::Objects
