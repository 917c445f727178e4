#pragma once

#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/System/TimerProvider.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// Shows a message that the audio thread writes (the last control change) on
/// another thread: the values are the source's at the moment of each call, and
/// the proxy's own changed event is raised on the timer's thread, at most once
/// per tick, however many messages arrived since the previous one.
/// Thread: the timer provider's, for every operation; the listener it puts on
/// the source runs on the source's thread and only sets a flag.
/// Real-time safe: that listener yes; the rest no.
/// Ownership: the source and the timer provider are borrowed and outlive the
/// proxy. Units: milliseconds.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    /// Listens to the source and starts a timer of 50 ms; a null timer
    /// provider gives a proxy that never raises its event.
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source, System::ITimerProvider* timerProvider);
    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
    /// Stops listening and stops the timer.
    ~CConstMIDICCMessageTimerProxy() override;

    int GetChannel() const override { return m_Source.GetChannel(); }
    int GetNumber() const override { return m_Source.GetNumber(); }
    int GetValue() const override { return m_Source.GetValue(); }
    Core::IEventProvider& GetChangedEventProvider() override { return m_Changed; }

    /// Restarts the timer with the period `ms`.
    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override { return m_RefreshTime; }

    /// One tick: raises the proxy's event when the source changed since the
    /// previous tick.
    virtual void OnTimer();

private:
    void OnSourceChanged() { m_Pending.store(true, std::memory_order_relaxed); }
    void StartTimer();

    Core::CEventProvider m_Changed;
    std::atomic<bool> m_Pending{false};
    IConstMIDICCMessage& m_Source;
    System::ITimerProvider* m_TimerProvider;
    Core::TCommand<CConstMIDICCMessageTimerProxy> m_SourceListener;
    Core::ICommand* m_TimerCommand = nullptr;
    int m_RefreshTime = 50;
};

} // namespace Orvex::Audio::Plugin
