#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Connect.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Stopwatch.h"

namespace Orvex::DataModel::Objects {

/// A float parameter in front of another one, the animated parameter: every
/// value written to it reaches the animated parameter through a timed glide
/// (250 ms unless set) of an embedded time link. Its own value is where the
/// animated parameter is heading, so a widget bound to it jumps at once. A
/// change of the animated parameter made elsewhere becomes the animation's
/// value and stops a running glide. Its description is a copy of the animated
/// parameter's, kept up to date.
///
/// A disabled animation writes the animated parameter at once. Capturing the
/// animation captures the animated parameter; releasing it releases the
/// animated parameter when the glide ends.
/// Thread: one at a time: the timer provider's thread must be the one that
/// writes the animation. Real-time safe: yes once connected. Units:
/// milliseconds for the settings, the animated parameter's own for values.
/// Ownership: the timer provider, the stopwatch when given and the animated
/// parameter are borrowed; the owner disconnects or destroys the animation
/// before the parameter goes away.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime,
                               public Core::CCapture
{
public:
    using Param = TICaptureObject<float, IConstParamInfo>;

    /// Value 0, enabled, 250 ms; animates `param` when given. `clock` measures
    /// the glides (null: the precise clock).
    CCaptureParamAnimation(System::ITimerProvider* timerProvider, Param* param, IStopwatch* clock = nullptr);
    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
    /// Disconnects, which releases the animated parameter when it was captured
    /// through the animation.
    ~CCaptureParamAnimation() override;

    /// Animates `param` from now on, starting at its current value (no glide).
    void Connect(Param& param) override;
    /// Stops animating; a capture passed on is released.
    void Disconnect() override;

    const IConstParamInfo& GetConstInfo() const override { return m_Info; }
    CParamInfo& GetInfo() override { return m_Info; }
    float GetValue() const override { return m_Value; }
    /// Limits `value` to the description's range and, when it changed, notifies
    /// and starts a glide of the animated parameter towards it.
    void SetValue(float value) override;
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }

    /// The glide length from now on; kept for later while disabled.
    void SetDuration(int ms);
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEventProvider() override { return m_EnableChanged; }

    /// The tick period of the glides.
    void SetRefreshTime(int ms) override { m_Link.SetRefreshTime(ms); }
    int GetRefreshTime() const override { return m_Link.GetRefreshTime(); }
    /// Pauses the embedded link (see `TBaseCaptureObjectLink::Pause`).
    void Pause(bool paused) override { m_Link.Pause(paused); }

private:
    void OnParamValueChanged();
    void OnParamInfoChanged();

    float m_Value = 0.0f;
    bool m_Enabled = true;
    int m_Duration = 250;
    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_EnableChanged;
    CCaptureParamTimeLink m_Link;
    CParamInfo m_Info;
    Param* m_Param = nullptr;
    Core::TCommand<CCaptureParamAnimation> m_ParamListener{this, &CCaptureParamAnimation::OnParamValueChanged};
    Core::TCommand<CCaptureParamAnimation> m_InfoListener{this, &CCaptureParamAnimation::OnParamInfoChanged};
    bool m_Setting = false;
};

} // namespace Orvex::DataModel::Objects
