#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/DataModel/BaseCaptureObjectLink.h"
#include "Orvex/DataModel/Stopwatch.h"

namespace Orvex::DataModel {

/// A one-way link that does not copy at once: each change of the source starts
/// a transition in which the derived class moves the destination from where it
/// is towards the source's value over the duration (250 ms unless set), one
/// step per tick of a timer (every 50 ms unless set). A change during a
/// transition starts it again from the destination's current value.
///
/// A capture of the source captures the destination at once. Its release
/// waits for the running transition to end, so that the gesture covers the
/// whole glide; without a running transition it releases at once. Disabling,
/// pausing, disconnecting and destroying release at once (see
/// `TBaseCaptureObjectLink`).
///
/// The timer runs for the whole life of the link; ticks without a transition
/// do nothing.
/// Thread: one at a time: the timer provider's thread must be the thread on
/// which the source notifies. Real-time safe: yes (no allocation per change or
/// tick). Units: milliseconds.
/// Ownership: the timer provider, the stopwatch when given, source and
/// destination are borrowed.
template <class S, class D>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, D>, public virtual Core::IRefreshTime
{
public:
    /// Stops the timer.
    ~TCaptureObjectTimeLink() override
    {
        if (m_TimerProvider == nullptr)
            return;
        Core::ICommand* command = &m_TimerCommand;
        m_TimerProvider->StopTimer(command, false);
    }

    /// A new period restarts the timer; the same one changes nothing.
    void SetRefreshTime(int ms) override
    {
        if (ms == m_RefreshTime)
            return;
        m_RefreshTime = ms;
        if (m_TimerProvider == nullptr)
            return;
        Core::ICommand* command = &m_TimerCommand;
        m_TimerProvider->StopTimer(command, false);
        m_TimerProvider->StartTimer(ms, command);
    }

    int GetRefreshTime() const override { return m_RefreshTime; }

    /// The length of the next transitions, and of the running one from its next
    /// tick on. 0 or less makes every change jump at once.
    void SetDuration(int ms) { m_Duration = ms; }

    /// True only while a tick writes the destination, so a listener of the
    /// destination can tell the link's own steps from changes made elsewhere.
    bool IsApplying() const { return m_Applying; }

    /// Starts a transition towards the source's value; with a duration of 0 or
    /// less the destination takes it before this returns.
    void Update() override
    {
        m_Clock.Get().Start();
        m_Animating = BeginTransition();
        if (m_Duration <= 0.0)
            OnTimer();
    }

protected:
    /// Idle, 250 ms transitions, a timer of 50 ms started on `timerProvider`
    /// (none when null). `clock` measures the transitions (null: the precise
    /// clock).
    TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, S* source, D* destination, IStopwatch* clock)
        : TBaseCaptureObjectLink<S, D>(source, destination), m_Clock(clock), m_TimerProvider(timerProvider)
    {
        SetRefreshTime(DefaultRefreshTimeMs);
    }

    /// Takes the start and end of a transition; true when the destination has
    /// to move.
    virtual bool BeginTransition() = 0;
    /// Writes the step at `progress` (0 to 1); false when there is nothing left
    /// to do.
    virtual bool ApplyProgress(double progress) = 0;

    void OnSourceCaptured() override
    {
        TBaseCaptureObjectLink<S, D>::OnSourceCaptured();
        m_ReleasePending = false;
    }

    void OnSourceReleased() override
    {
        m_ReleasePending = true;
        // Only a running transition consumes the flag: an idle link would hold
        // the destination captured until some later transition ended.
        if (!m_Animating)
            ConsumeReleasePending();
    }

private:
    static constexpr int DefaultRefreshTimeMs = 50;

    void OnTimer()
    {
        if (!m_Animating)
            return;
        double progress = 1.0;
        if (m_Duration > 0.0)
        {
            progress = m_Clock.Get().GetElapsedMs() / m_Duration;
            if (progress >= 1.0)
                progress = 1.0;
        }
        if (progress <= 0.0)
            progress = 0.0;
        m_Applying = true;
        const bool goesOn = ApplyProgress(progress);
        m_Applying = false;
        if (progress != 1.0 && goesOn)
            return;
        m_Animating = false;
        ConsumeReleasePending();
    }

    void ConsumeReleasePending()
    {
        if (!m_ReleasePending)
            return;
        m_ReleasePending = false;
        this->ReleaseDestination();
    }

    CStopwatchChoice m_Clock;
    bool m_Animating = false;
    bool m_Applying = false;
    bool m_ReleasePending = false;
    System::ITimerProvider* m_TimerProvider;
    double m_Duration = 250.0;
    int m_RefreshTime = 0;
    Core::TCommand<TCaptureObjectTimeLink> m_TimerCommand{this, &TCaptureObjectTimeLink::OnTimer};
};

} // namespace Orvex::DataModel
