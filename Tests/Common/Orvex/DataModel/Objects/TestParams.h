#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::Tests {

/// A parameter from `min` to `max` at `value`.
class CRangedParam : public DataModel::Objects::CCaptureParam
{
public:
    CRangedParam(float min, float max, float value)
    {
        GetInfo().SetMin(min);
        GetInfo().SetMax(max);
        SetValue(value);
    }
};

/// A parameter that keeps every value it is given, NaN and values outside its
/// range too, to show what a link writes before a real parameter limits it.
class CRawParam : public virtual DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
                  public Core::CCapture
{
public:
    CRawParam(float min, float max, float value) : m_Value(value)
    {
        m_Info.SetMin(min);
        m_Info.SetMax(max);
    }

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    float GetValue() const override { return m_Value; }
    const DataModel::Objects::IConstParamInfo& GetConstInfo() const override { return m_Info; }
    DataModel::Objects::CParamInfo& GetInfo() override { return m_Info; }

    /// Notifies unless the value is the same number (or NaN again).
    void SetValue(float value) override
    {
        const bool same = value == m_Value || (value != value && m_Value != m_Value);
        m_Value = value;
        if (!same)
            m_ValueChanged.Notify();
    }

private:
    DataModel::Objects::CParamInfo m_Info;
    float m_Value;
    Core::CEventProvider m_ValueChanged;
};

} // namespace Orvex::Tests
