#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel::Objects {

/// A free-standing parameter: a float kept within the range of its own
/// description. The creator configures the description through `GetInfo`, then
/// sets the value (as a rule to the description's default). The object does not
/// follow later range changes until the next `SetValue`; kinds and steps are the
/// business of viewers and controls. Capture and release are those of
/// `Core::CCapture`.
/// Thread: one at a time (the thread of its model). Real-time safe: yes.
/// Units: those of the parameter. Ownership: the description is the object's.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>, public Core::CCapture
{
public:
    /// Value 0 and a continuous description from 0 to 0 with empty texts.
    CCaptureParam();
    CCaptureParam(const CCaptureParam&) = delete;
    CCaptureParam& operator=(const CCaptureParam&) = delete;
    /// Notifies nobody, also when captured.
    ~CCaptureParam() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    float GetValue() const override { return m_Value; }
    const IConstParamInfo& GetConstInfo() const override { return m_Info; }
    CParamInfo& GetInfo() override { return m_Info; }

    /// Clamps `value` to the description's range (a NaN, or any value when the
    /// minimum lies above the maximum, becomes the maximum), stores it and
    /// notifies value changed when it differs, then value set in any case.
    void SetValue(float value) override;

    /// Notified by every `SetValue`, for listeners that must see each
    /// assignment. Ownership: the object's.
    Core::IEventProvider& GetValueSetEventProvider() { return m_ValueSet; }

private:
    CParamInfo m_Info;
    float m_Value = 0.0f;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_ValueSet;
};

} // namespace Orvex::DataModel::Objects
