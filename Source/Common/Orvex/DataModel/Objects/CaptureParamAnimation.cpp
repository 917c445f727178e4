/*
 * Puts a float value in front of a parameter and lets an embedded time link carry its changes
 * across. SetValue limits and stores the value and then notifies; the link, which has this object
 * as its source, takes the new target from there. Two listeners on the parameter bring outside
 * value and range changes back, and OnParamValueChanged filters out the animation's own writes.
 */
#include "Orvex/DataModel/Objects/CaptureParamAnimation.h"

namespace Orvex::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider, Param* param,
                                               IStopwatch* clock)
    : m_Link(timerProvider, nullptr, nullptr, clock)
{
    m_Link.SetEnabled(true);
    if (param != nullptr)
        Connect(*param);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    Disconnect();
}

void CCaptureParamAnimation::Connect(Param& param)
{
    Disconnect();
    // The range is copied before SetValue, which limits against m_Info; the range held before
    // could cut the new parameter's value.
    m_Info.Copy(param.GetConstInfo());
    m_Link.SetDestination(&param);
    SetValue(param.GetValue());
    // Both values are equal now: connecting starts no glide.
    m_Link.SetSource(this);
    param.GetValueChangedEventProvider().AddListener(m_ParamListener);
    param.GetInfo().GetInfoChangedEventProvider().AddListener(m_InfoListener);
    m_Param = &param;
}

void CCaptureParamAnimation::Disconnect()
{
    if (m_Param != nullptr)
    {
        m_Param->GetValueChangedEventProvider().RemoveListener(&m_ParamListener);
        m_Param->GetInfo().GetInfoChangedEventProvider().RemoveListener(&m_InfoListener);
        m_Param = nullptr;
    }
    m_Link.SetDestination(nullptr);
    m_Link.SetSource(nullptr);
}

void CCaptureParamAnimation::SetValue(float value)
{
    // A NaN fails both comparisons and leaves the value alone, as an equal value does.
    if (!(value < m_Value || value > m_Value))
        return;
    m_Setting = true;
    m_Value = value;
    if (value > m_Info.GetMax())
        m_Value = m_Info.GetMax();
    else if (!(m_Value >= m_Info.GetMin()))
        m_Value = m_Info.GetMin();
    m_ValueChanged.Notify();
    m_Setting = false;
}

void CCaptureParamAnimation::OnParamValueChanged()
{
    // Without the IsApplying test an intermediate glide value, such as 0.3 on the way from 0 to 1,
    // would come back as the new target.
    if (m_Param != nullptr && !m_Setting && !m_Link.IsApplying())
        SetValue(m_Param->GetValue());
}

void CCaptureParamAnimation::OnParamInfoChanged()
{
    if (m_Param != nullptr)
        m_Info.Copy(m_Param->GetConstInfo());
}

void CCaptureParamAnimation::SetDuration(int ms)
{
    m_Duration = ms;
    if (m_Enabled)
        m_Link.SetDuration(ms);
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_Link.SetDuration(enabled ? m_Duration : 0);
    m_EnableChanged.Notify();
}

} // namespace Orvex::DataModel::Objects
