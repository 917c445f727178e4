/*
 * Keeps one parameter's value in step with one host control, converting between the parameter's
 * float range and the host's integer. Plug-in changes go out through SetValue or SetOutputValue,
 * host changes come in through SetValueFromHost, and all three stop when nothing has changed, so
 * an echo of the same value ends there. Bind has to come first, as the other methods use the
 * process and infos it sets.
 */
#include "OrvexExt/RTASPlugin/RTASParamAdapter.h"

#include "OrvexExt/RTASPlugin/ControlValue.h"

#include <cassert>

namespace OrvexExt::RTASPlugin {

using Orvex::DataModel::Objects::IConstParamInfo;

CRTASParamAdapter::CRTASParamAdapter() = default;

CRTASParamAdapter::~CRTASParamAdapter() = default;

void CRTASParamAdapter::Bind(CProcess* process, CParamInfos* infos, int paramIndex, int controlIndex)
{
    m_Process = process;
    m_Infos = infos;
    m_ParamIndex = paramIndex;
    m_ControlIndex = controlIndex;
    // Reads the info through the members just set; the default is stored without telling the host
    // or raising the change event.
    m_Value.store(GetConstInfo().GetDefault(), std::memory_order_relaxed);
}

const IConstParamInfo& CRTASParamAdapter::GetConstInfo() const
{
    assert(m_Infos != nullptr);
    return m_Infos->Get(m_ParamIndex);
}

IConstParamInfo& CRTASParamAdapter::GetInfo()
{
    assert(m_Infos != nullptr);
    return m_Infos->Get(m_ParamIndex);
}

bool CRTASParamAdapter::TakeValue(float value, std::int32_t& control)
{
    const float held = m_Value.load(std::memory_order_relaxed);
    // Only an ordered difference is a change: a NaN never reaches the host.
    if (!(value < held || value > held))
        return false;
    m_Value.store(value, std::memory_order_relaxed);
    const IConstParamInfo& info = GetConstInfo();
    control = ToControl(value, info.GetMin(), info.GetMax());
    return true;
}

void CRTASParamAdapter::SetValue(float value)
{
    // A NaN fails both comparisons, stays unclamped and is stopped in TakeValue.
    const IConstParamInfo& info = GetConstInfo();
    if (value < info.GetMin())
        value = info.GetMin();
    else if (value > info.GetMax())
        value = info.GetMax();
    std::int32_t control = 0;
    if (!TakeValue(value, control))
        return;
    m_Process->SetControlValueAsEdit(m_ControlIndex, control);
    m_ValueChanged.NotifyWithoutWaiting();
}

// Unlike SetValue, this neither clamps the value nor reports an edit.
void CRTASParamAdapter::SetOutputValue(float value)
{
    std::int32_t control = 0;
    if (!TakeValue(value, control))
        return;
    m_Process->SetControlValue(m_ControlIndex, control);
    m_ValueChanged.NotifyWithoutWaiting();
}

void CRTASParamAdapter::SetValueFromHost(std::int32_t control)
{
    const IConstParamInfo& info = GetConstInfo();
    const float min = info.GetMin();
    const float max = info.GetMax();
    // Compared as control integers, so an echo from the host does not replace the held float with
    // its rounded form.
    if (control == ToControl(m_Value.load(std::memory_order_relaxed), min, max))
        return;
    m_Value.store(static_cast<float>(FromControl(control, min, max)), std::memory_order_relaxed);
    m_ValueChanged.NotifyWithoutWaiting();
}

void CRTASParamAdapter::Capture()
{
    // The flag does not count calls: after two captures, one release lets go of the control.
    if (m_Captured.exchange(true))
        return;
    m_Process->TouchControl(m_ControlIndex);
    m_CaptureEvents.Notify();
}

void CRTASParamAdapter::Release()
{
    if (!m_Captured.exchange(false))
        return;
    m_Process->ReleaseControl(m_ControlIndex);
    m_ReleaseEvents.Notify();
}

} // namespace OrvexExt::RTASPlugin
