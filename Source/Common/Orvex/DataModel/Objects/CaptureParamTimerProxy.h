#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObjectTimerProxy.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <atomic>

namespace Orvex::DataModel::Objects {

/// Stands in front of a float parameter (its source) and re-publishes the
/// source's value and capture changes at the ticks of a timer, so that changes
/// made on any thread reach the proxy's listeners on the timer's thread, at most
/// one value notification per refresh period. It keeps no copy of the value:
/// `GetValue` and the descriptions are the source's own.
///
/// At a tick a capture is published before the value change of the same period
/// and a release after it; a source captured and released within one period
/// publishes neither. While paused, source changes are remembered and the first
/// tick after resuming publishes them.
/// Thread: the timer provider's (the message loop's in the plug-in model, the
/// GUI thread's in an editor's skin model) for every operation; the
/// listeners the proxy puts on the source run on any thread that changes the
/// source and only store a flag. Real-time safe: the source-side listeners yes;
/// the rest no.
/// Ownership: the source and the timer provider are borrowed; the source
/// outlives the proxy. Units: milliseconds.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    using Source = TIConstCaptureObject<float, IConstParamInfo>;

    /// Listens to the source, starts the timer with a 50 ms period and publishes
    /// the source's capture state as its own. Notifies nobody.
    CConstCaptureParamTimerProxy(Source& source, System::ITimerProvider* timerProvider);
    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;
    /// Stops listening and stops the timer. Notifies nobody and leaves the
    /// source's capture state alone.
    ~CConstCaptureParamTimerProxy() override;

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChangedEvents; }
    /// The source's value at the call.
    float GetValue() const override { return m_Source->GetValue(); }
    const IConstParamInfo& GetConstInfo() const override { return m_Source->GetInfo(); }
    IConstParamInfo& GetInfo() override { return m_Source->GetInfo(); }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }
    /// The capture state as published, not the source's.
    bool IsCaptured() const override { return m_Captured; }

    /// Restarts the timer with the period `ms`, also when it is the current one;
    /// the timer provider decides what a period of 0 or less means.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return m_RefreshTime; }

    /// Publishes a pending value change with one notification; nothing otherwise.
    void UpdateValue() override;

    /// One tick: publishes what the source reported since the previous one.
    void OnTimer();

    /// A paused proxy publishes nothing at its ticks. Pausing and resuming
    /// notify nothing and flush nothing.
    void SetPaused(bool paused) { m_Running = !paused; }
    bool IsPaused() const { return !m_Running; }

protected:
    Core::CEventProvider m_ValueChangedEvents;
    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    bool m_Captured = false;
    // Written by the source's listeners on the source's thread, taken by the
    // timer's thread.
    std::atomic<bool> m_SourceCaptured{false};
    std::atomic<bool> m_ValueChanged{false};

private:
    void OnSourceValueChanged() { m_ValueChanged = true; }
    void OnSourceCaptured() { m_SourceCaptured = true; }
    void OnSourceReleased() { m_SourceCaptured = false; }

    Core::ICommand* NewCommand(void (CConstCaptureParamTimerProxy::*target)());

    Source* m_Source;
    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_ValueListener;
    Core::ICommand* m_TimerCommand;
    Core::ICommand* m_CaptureListener;
    Core::ICommand* m_ReleaseListener;
    bool m_Running = true;
    int m_RefreshTime = 50;
};

/// The writable timer proxy: capture, value and release go to the source at
/// once, and the proxy's own listeners hear of them at once, on the caller's
/// thread, without a second notification at the next tick.
/// Thread: the timer provider's, as the read-only proxy. Real-time safe: no.
/// Ownership: the source and the timer provider are borrowed.
class CCaptureParamTimerProxy
    : public CConstCaptureParamTimerProxy,
      public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>,
                                               TICaptureObject<float, IConstParamInfo>>
{
public:
    using WritableSource = TICaptureObject<float, IConstParamInfo>;

    CCaptureParamTimerProxy(WritableSource& source, System::ITimerProvider* timerProvider);
    /// Leaves the source captured when the proxy is.
    ~CCaptureParamTimerProxy() override;

    /// Captures the source (also when the proxy already is); notifies the
    /// capture listeners when the proxy was not captured.
    void Capture() override;
    /// The mirror of `Capture`.
    void Release() override;
    /// Sets the source; notifies the value listeners when `value` differs from
    /// the source's previous value or when a source change was waiting, which is
    /// then not published again at the next tick. A change that another thread
    /// makes while the source is being set stays waiting for the next tick.
    void SetValue(float value) override;

private:
    WritableSource* m_WritableSource;
};

} // namespace Orvex::DataModel::Objects
