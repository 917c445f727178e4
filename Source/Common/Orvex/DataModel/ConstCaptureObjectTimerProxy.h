#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectFactory.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/CaptureObjectTimerProxy.h"
#include "Orvex/Math/DefaultFunction.h"

#include <atomic>
#include <memory>

namespace Orvex::DataModel {

/// How a timer proxy of value type T keeps the copies its source hands out.
template <class T>
struct TTimerProxyCopy;

/// Texts: the copy itself; null is a valid value (no text).
template <>
struct TTimerProxyCopy<const char*>
{
    using Held = std::unique_ptr<char[]>;
    static Held Take(char* copy) { return Held(copy); }
    static const char* Read(const Held& held) { return held.get(); }
};

/// Functions: the copy itself; a source that holds none yet reads as the
/// default function, so that readers always get a function.
template <class I>
struct TTimerProxyCopy<const I&>
{
    using Held = std::unique_ptr<I>;
    static Held Take(I* copy) { return Held(copy != nullptr ? copy : Math::TDefaultFunction<I>::Get()->Clone()); }
    static const I& Read(const Held& held) { return *held; }
};

/// The read-only timer proxy of an output text, curve or surface: it stands
/// between a thread-crossing factory (the source, written by the audio side)
/// and a model, keeps its own copy of the value and of the capture state, takes
/// a new copy only after the source reported a change, and reports to its own
/// listeners only from its timer, at most once per refresh period.
///
/// At a tick a capture is published before the value change of the same period
/// and a release after it; a capture and a release within one period publish
/// neither. While paused, source changes are remembered and the first tick
/// after resuming publishes them.
/// Thread: the timer provider's (the model's) for every operation; the
/// listeners it puts on the source run on whatever thread notifies there and
/// only store a flag. Real-time safe: those listeners yes; the rest no (copies
/// allocate). Ownership: the source and the timer provider are borrowed and
/// outlive the proxy; `GetValue` returns the proxy's own copy, valid until the
/// next tick that publishes a change. Units: milliseconds.
template <class T, class Info>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<T, Info>>
{
    using Copy = TTimerProxyCopy<T>;

public:
    using Source = TIConstCaptureObjectFactory<T, Info>;

    /// Listens to the source, starts the timer with a 50 ms period and takes
    /// the first copy and capture state. Notifies nobody.
    TConstCaptureObjectTimerProxy(Source& source, System::ITimerProvider* timerProvider)
        : m_Source(&source), m_TimerProvider(timerProvider)
    {
        m_Source->GetCaptureEventProvider().AddListener(&m_CaptureListener);
        m_Source->GetReleaseEventProvider().AddListener(&m_ReleaseListener);
        m_Source->GetValueChangedEventProvider().AddListener(&m_ValueListener);
        m_TimerProvider->StartTimer(m_RefreshTime, m_TimerCommand);
        m_Value = Copy::Take(m_Source->CreateValue());
        m_Captured = m_Source->IsCaptured();
        m_SourceCaptured = m_Captured;
    }
    TConstCaptureObjectTimerProxy(const TConstCaptureObjectTimerProxy&) = delete;
    TConstCaptureObjectTimerProxy& operator=(const TConstCaptureObjectTimerProxy&) = delete;

    /// Stops listening and stops the timer; notifies nobody.
    ~TConstCaptureObjectTimerProxy() override
    {
        m_Source->GetCaptureEventProvider().RemoveListener(&m_CaptureListener);
        m_Source->GetReleaseEventProvider().RemoveListener(&m_ReleaseListener);
        m_Source->GetValueChangedEventProvider().RemoveListener(&m_ValueListener);
        m_TimerProvider->StopTimer(m_TimerCommand, true);
    }

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    T GetValue() const override { return Copy::Read(m_Value); }
    const Info& GetConstInfo() const override { return m_Source->GetConstInfo(); }
    Info& GetInfo() override { return m_Source->GetInfo(); }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_CaptureEvents; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_ReleaseEvents; }
    /// The capture state as published, not the source's.
    bool IsCaptured() const override { return m_Captured; }

    /// Restarts the timer with the period `ms`.
    void SetRefreshTime(int ms) override
    {
        m_TimerProvider->StopTimer(m_TimerCommand, true);
        m_TimerCommand = NewTimerCommand();
        m_TimerProvider->StartTimer(ms, m_TimerCommand);
        m_RefreshTime = ms;
    }
    int GetRefreshTime() const override { return m_RefreshTime; }

    /// Takes one new copy and notifies once when the source reported a change
    /// since the previous copy; nothing otherwise.
    void UpdateValue() override
    {
        if (!m_ValuePending.exchange(false))
            return;
        m_Value = Copy::Take(m_Source->CreateValue());
        m_ValueChanged.Notify();
    }

    /// One tick: publishes what the source reported since the previous one.
    void OnTimer()
    {
        if (!m_Active)
            return;
        const bool wasCaptured = m_Captured;
        m_Captured = m_SourceCaptured;
        if (m_Captured && !wasCaptured)
            m_CaptureEvents.Notify();
        UpdateValue();
        if (!m_Captured && wasCaptured)
            m_ReleaseEvents.Notify();
    }

    /// A paused proxy publishes nothing at its ticks. Pausing and resuming
    /// notify nothing.
    bool IsPaused() const { return !m_Active; }
    void SetPaused(bool paused) { m_Active = !paused; }

private:
    void OnSourceCaptured() { m_SourceCaptured = true; }
    void OnSourceReleased() { m_SourceCaptured = false; }
    void OnSourceValueChanged() { m_ValuePending = true; }

    Core::ICommand* NewTimerCommand()
    {
        return new Core::TCommand<TConstCaptureObjectTimerProxy>(this, &TConstCaptureObjectTimerProxy::OnTimer);
    }

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_CaptureEvents;
    Core::CEventProvider m_ReleaseEvents;
    // Written by the source's listeners on any thread, taken on the timer's.
    std::atomic<bool> m_ValuePending{false};
    std::atomic<bool> m_SourceCaptured{false};
    bool m_Captured = false;
    typename Copy::Held m_Value;
    Source* m_Source;
    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_TimerCommand = NewTimerCommand();
    Core::TCommand<TConstCaptureObjectTimerProxy> m_CaptureListener{
        this, &TConstCaptureObjectTimerProxy::OnSourceCaptured};
    Core::TCommand<TConstCaptureObjectTimerProxy> m_ReleaseListener{
        this, &TConstCaptureObjectTimerProxy::OnSourceReleased};
    Core::TCommand<TConstCaptureObjectTimerProxy> m_ValueListener{
        this, &TConstCaptureObjectTimerProxy::OnSourceValueChanged};
    bool m_Active = true;
    int m_RefreshTime = 50;
};

using CConstCurveTimerProxy = TConstCaptureObjectTimerProxy<const Math::IFunction&, Objects::IConstCurveInfo>;
using CConstSurfaceTimerProxy =
    TConstCaptureObjectTimerProxy<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using CConstStringTimerProxy = TConstCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo>;

} // namespace Orvex::DataModel
