#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Platform/HostSDK/Plugin/Process.h"

#include <atomic>
#include <cstdint>

namespace OrvexExt::RTASPlugin {

/// The parameter object of one plug-in parameter as the plug-in core, the
/// editor and the plug-in model see it, bound to one numbered host control:
/// every change made on the plug-in side reaches the host (which records it as
/// automation), every change the host makes reaches the plug-in side, and the
/// capture and release of a user gesture become the host's touch and release
/// of the control. Values travel to and from the host as control values
/// (`ToControl`, `FromControl`).
///
/// Value changes are notified without waiting for the provider's lock, since
/// they come from the audio thread too (MIDI control changes, output values):
/// when another thread holds it the notification is owed, and the effect
/// process pays it at its next block (`NotifyOwedChange`).
///
/// Thread: SetValue on the GUI thread (a knob of the editor reaches its
/// parameter through the timer proxy the editor publishes in its skin model,
/// at once), the message-loop thread (the plug-in model's objects), the audio
/// thread (MIDI control changes) and the thread that restores a state;
/// SetValueFromHost on the host's control thread; SetOutputValue on the audio
/// thread; GetValue any; Capture and Release on the GUI thread (the editor's
/// gestures) and the message-loop thread (the plug-in model's). The value is
/// an atomic: a reader sees the old or the new one.
/// Real-time safe: GetValue, SetValue, SetValueFromHost, SetOutputValue and
/// NotifyOwedChange yes (the SDK's control calls are); the rest no.
/// Ownership: the host process and the descriptions are borrowed and outlive
/// the adapter; the providers are the adapter's.
/// Units: values in the parameter's own units; control values over the signed
/// 32-bit integers.
class CRTASParamAdapter
    : public virtual Orvex::DataModel::TICaptureObject<float, Orvex::DataModel::Objects::IConstParamInfo>
{
public:
    using CParamInfos = Orvex::Containers::IVector<Orvex::DataModel::Objects::IConstParamInfo>;

    /// Unbound: no control, no description, value 0, not captured.
    CRTASParamAdapter();
    CRTASParamAdapter(const CRTASParamAdapter&) = delete;
    CRTASParamAdapter& operator=(const CRTASParamAdapter&) = delete;
    ~CRTASParamAdapter() override;

    /// Binds the adapter to description `paramIndex` of `infos` and to host
    /// control `controlIndex` of `process`; the value becomes the description's
    /// default. Nothing is notified and the host is not called.
    void Bind(CProcess* process, CParamInfos* infos, int paramIndex, int controlIndex);

    Orvex::Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    float GetValue() const override { return m_Value.load(std::memory_order_relaxed); }
    /// The bound description.
    const Orvex::DataModel::Objects::IConstParamInfo& GetConstInfo() const override;
    Orvex::DataModel::Objects::IConstParamInfo& GetInfo() override;

    /// A change made on the plug-in side, first limited to the description's
    /// range (a MIDI mapping or a caller may reach beyond it; the filter must
    /// not): nothing when it equals the held value or is not a number;
    /// otherwise the value is kept, the host control is set as an edit
    /// (recorded as automation) and listeners are notified.
    void SetValue(float value) override;
    /// The value of an output parameter shown on its host control without
    /// recording it: as SetValue, but the control value goes through the
    /// effect process's own control change.
    void SetOutputValue(float value);
    /// The host's new control value: nothing when it is the control value of
    /// the held value (the host's echo of the adapter's own change); otherwise
    /// the value follows it and listeners are notified.
    void SetValueFromHost(std::int32_t control);
    /// Raises a value-changed notification that could not be raised at once.
    void NotifyOwedChange() const { m_ValueChanged.NotifyOwed(); }

    /// Touches the host control and notifies once per gesture; a second
    /// Capture in a row does nothing.
    void Capture() override;
    /// Releases the host control and notifies once per gesture; a second
    /// Release in a row does nothing.
    void Release() override;
    bool IsCaptured() const override { return m_Captured.load(std::memory_order_relaxed); }
    Orvex::Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Orvex::Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }

    /// The host control the adapter drives, from 1 (0 while unbound).
    int GetControlIndex() const { return m_ControlIndex; }

private:
    /// Keeps `value` and returns its control value, or returns false when it
    /// is no change.
    bool TakeValue(float value, std::int32_t& control);

    int m_ControlIndex = 0;
    int m_ParamIndex = 0;
    CProcess* m_Process = nullptr;
    CParamInfos* m_Infos = nullptr;
    Orvex::System::CMTEventProvider m_ValueChanged;
    Orvex::System::CMTEventProvider m_CaptureEvents;
    Orvex::System::CMTEventProvider m_ReleaseEvents;
    std::atomic<bool> m_Captured{false};
    std::atomic<float> m_Value{0.0f};
};

} // namespace OrvexExt::RTASPlugin
