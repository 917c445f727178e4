/*
 * Merges several sources into one read-only parameter's events and description. Each `CSource`
 * passes its source's value changes straight on, while captures and releases go through the owner,
 * which counts captured places and notifies only when the first is captured or the last released.
 * The description is a separate copy, renewed by `OnDescriptionChanged`.
 */
#include "Orvex/DataModel/Objects/ComputedParam.h"

namespace Orvex::DataModel::Objects {

CComputedParam::CSource::CSource(CComputedParam& owner) : m_Owner(owner)
{
}

CComputedParam::CSource::~CSource()
{
    Attach(nullptr, nullptr);
}

void CComputedParam::CSource::Attach(Core::IValueChangedEventProvider* values, Core::IConstCapture* captures)
{
    // The listeners come off the old providers before the pointers are overwritten; afterwards
    // nothing here would lead back to them.
    if (m_Values != nullptr)
        m_Values->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
    if (m_Captures != nullptr)
    {
        m_Captures->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
        m_Captures->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
    }
    m_Values = values;
    m_Captures = captures;
    if (m_Values != nullptr)
        m_Values->GetValueChangedEventProvider().AddListener(m_ValueListener);
    if (m_Captures != nullptr)
    {
        m_Captures->GetCaptureEventProvider().AddListener(m_CaptureListener);
        m_Captures->GetReleaseEventProvider().AddListener(m_ReleaseListener);
    }
}

void CComputedParam::CSource::OnValueChanged()
{
    m_Owner.m_ValueChanged.Notify();
}

void CComputedParam::CSource::OnCaptured()
{
    m_Owner.OnSourceCaptured(m_Captured);
}

void CComputedParam::CSource::OnReleased()
{
    m_Owner.OnSourceReleased(m_Captured);
}

CComputedParam::CComputedParam() = default;

CComputedParam::~CComputedParam()
{
    FollowValueAxis(nullptr, nullptr);
}

void CComputedParam::FollowValueAxis(IConstObjectInfo* description, const IConstParamInfo* axis)
{
    if (m_Description != nullptr)
        m_Description->GetInfoChangedEventProvider().RemoveListener(&m_DescriptionListener);
    m_Description = description;
    // An axis given without a description is dropped, since nothing would announce its changes.
    m_ValueAxis = description != nullptr ? axis : nullptr;
    if (m_Description == nullptr)
        return;
    OnDescriptionChanged();
    m_Description->GetInfoChangedEventProvider().AddListener(m_DescriptionListener);
}

void CComputedParam::OnDescriptionChanged()
{
    if (m_ValueAxis != nullptr)
        m_Info.Copy(*m_ValueAxis);
}

// The place's flag makes a repeated capture count once. With two places the count goes 0, 1, 2,
// and `m_Captured` is notified only at the step from 0 to 1.
void CComputedParam::OnSourceCaptured(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    if (!sourceCaptured)
    {
        sourceCaptured = true;
        ++m_CapturedSources;
    }
    if (!wasCaptured)
        m_Captured.Notify();
}

void CComputedParam::OnSourceReleased(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    if (sourceCaptured)
    {
        sourceCaptured = false;
        --m_CapturedSources;
    }
    // Both tests are needed: going from 2 to 1 stays silent, and so does the release of a place
    // that was never counted.
    if (wasCaptured && !IsCaptured())
        m_Released.Notify();
}

} // namespace Orvex::DataModel::Objects
