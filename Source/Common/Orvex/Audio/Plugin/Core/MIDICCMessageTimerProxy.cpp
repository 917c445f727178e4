/*
 * Carries change events from the source's thread to the timer's: the source listener only sets a
 * flag, and the next tick clears it and raises the proxy's own event. Values are not cached here.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"

namespace Orvex::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source,
                                                             System::ITimerProvider* timerProvider)
    : m_Source(source), m_TimerProvider(timerProvider),
      m_SourceListener(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged)
{
    m_Source.GetChangedEventProvider().AddListener(m_SourceListener);
    StartTimer();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    m_Source.GetChangedEventProvider().RemoveListener(&m_SourceListener);
    if (m_TimerProvider != nullptr)
        m_TimerProvider->StopTimer(m_TimerCommand, true);
}

void CConstMIDICCMessageTimerProxy::StartTimer()
{
    if (m_TimerProvider == nullptr)
        return;
    m_TimerCommand =
        new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::OnTimer);
    m_TimerProvider->StartTimer(m_RefreshTime, m_TimerCommand);
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int ms)
{
    m_RefreshTime = ms;
    if (m_TimerProvider == nullptr)
        return;
    // StartTimer makes a new command and overwrites the pointer, so the old timer must be stopped
    // while its command is still known.
    m_TimerProvider->StopTimer(m_TimerCommand, true);
    StartTimer();
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    // Reading and clearing in one step keeps a change that arrives in between from being lost.
    if (m_Pending.exchange(false, std::memory_order_relaxed))
        m_Changed.Notify();
}

} // namespace Orvex::Audio::Plugin
