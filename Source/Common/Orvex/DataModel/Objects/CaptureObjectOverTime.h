#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/CaptureObjectWrapper.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Stopwatch.h"

namespace Orvex::DataModel::Objects {

/// The part that the histories over time share: a read-only capture object
/// whose value is `History`, a swept function of time that a timer fills by
/// sampling a source every refresh period. The time of a sample is the time
/// since the object was built, in seconds, so pausing leaves a gap that the
/// history bridges. The value's first argument is the time relative to the
/// newest sample (0 = newest, negative = older).
///
/// A history is never captured. Changing the duration or the period empties
/// it.
/// Thread: one at a time: the timer provider's thread must be the one on which
/// the source can be read. Real-time safe: no (changing the period or the
/// duration allocates). Units: milliseconds for the settings.
/// Ownership: the timer provider, the stopwatch when given and the source are
/// borrowed; the history and the description are the object's.
template <class T, class Info, class Description, class History>
class TCaptureObjectOverTime : public virtual TIConstCaptureObjectWrapper<T, Info>, public virtual Core::IRefreshTime
{
public:
    TCaptureObjectOverTime(const TCaptureObjectOverTime&) = delete;
    TCaptureObjectOverTime& operator=(const TCaptureObjectOverTime&) = delete;

    /// Stops the timer.
    ~TCaptureObjectOverTime() override
    {
        if (m_TimerProvider != nullptr)
            m_TimerProvider->StopTimer(m_TimerCommand, true);
    }

    /// The sampling period; below 1 it counts as 1 ms, but the timer provider
    /// receives `ms` as it is.
    void SetRefreshTime(int ms) override
    {
        m_RefreshTime = ms < 1 ? 1.0f : static_cast<float>(ms);
        if (m_TimerProvider != nullptr)
        {
            m_TimerProvider->StopTimer(m_TimerCommand, true);
            m_TimerCommand = new Core::TCommand<TCaptureObjectOverTime>(this, &TCaptureObjectOverTime::OnTimer);
            m_TimerProvider->StartTimer(ms, m_TimerCommand);
        }
        const float durationMs = static_cast<float>(static_cast<int>(m_DurationSeconds * 1000.0f));
        m_History.SetPointsCount(static_cast<int>(durationMs / m_RefreshTime));
    }

    int GetRefreshTime() const override { return static_cast<int>(m_RefreshTime); }

    /// The span of time kept. The description's x axis becomes the time from
    /// -duration to 0 s.
    void SetDuration(int ms)
    {
        m_DurationSeconds = static_cast<float>(ms) * 0.001f;
        m_History.SetDuration(m_DurationSeconds);
        m_History.SetPointsCount(static_cast<int>(m_DurationSeconds * 1000.0f / m_RefreshTime));
        const CParamInfo time(IConstParamInfo::Continuous, -m_DurationSeconds, 0.0f, 0.0f, "time", "s", nullptr,
                              nullptr, false);
        m_Info.SetXInfo(time);
        OnDurationChanged();
    }

    /// While paused no sample is taken and nobody is notified.
    void SetPaused(bool paused) { m_Running = !paused; }
    bool IsPaused() const { return !m_Running; }

    const Info& GetConstInfo() const override { return m_Info; }
    Description& GetInfo() override { return m_Info; }
    T GetValue() const override { return m_History; }
    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }
    Core::IEventProvider& GetCaptureEventProvider() override { return m_Captured; }
    Core::IEventProvider& GetReleaseEventProvider() override { return m_Released; }
    bool IsCaptured() const override { return false; }

protected:
    /// Running, with the period `refreshTimeMs` (at least 1); the derived
    /// constructor connects its source, then calls `Start`. `clock` measures
    /// the sample times (null: the precise clock).
    TCaptureObjectOverTime(System::ITimerProvider* timerProvider, IStopwatch* clock, int refreshTimeMs)
        : m_TimerProvider(timerProvider), m_RefreshTime(static_cast<float>(refreshTimeMs)), m_Clock(clock)
    {
    }

    /// Starts the timer with the period given at construction, keeps 10 s and
    /// starts the clock.
    void Start()
    {
        SetRefreshTime(GetRefreshTime());
        SetDuration(DefaultDurationMs);
        m_Clock.Get().Start();
    }

    /// Adds the source's current state at `seconds` to the history (which
    /// ignores a time not later than its newest); false without a source.
    virtual bool AddSample(float seconds) = 0;
    /// Runs after the duration changed.
    virtual void OnDurationChanged() {}

    Core::CEventProvider m_ValueChanged;
    History m_History;
    Description m_Info;

private:
    static constexpr int DefaultDurationMs = 10000;

    void OnTimer()
    {
        if (!m_Running)
            return;
        const float seconds = static_cast<float>(m_Clock.Get().GetElapsedMs() * 0.001);
        if (AddSample(seconds))
            m_ValueChanged.Notify();
    }

    System::ITimerProvider* m_TimerProvider;
    Core::ICommand* m_TimerCommand = nullptr;
    Core::CEventProvider m_Captured;
    Core::CEventProvider m_Released;
    float m_RefreshTime;
    float m_DurationSeconds = 0.0f;
    bool m_Running = true;
    CStopwatchChoice m_Clock;
};

} // namespace Orvex::DataModel::Objects
