/*
 * Re-publishes a source parameter's changes at timer ticks. Commands listening to the source only
 * store two atomic flags, its capture state and a pending value change. OnTimer compares the first
 * with the capture state last published, takes the second, and notifies the proxy's own listeners.
 * The writable proxy does not wait for a tick: it writes to the source, notifies at once and
 * updates the same state, so that the next tick does not repeat the news.
 */
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"

namespace Orvex::DataModel::Objects {

namespace {

constexpr int ProxyRefreshTimeMs = 50;

/// Only an ordered difference counts: a NaN on either side is no change.
bool Differs(float first, float second)
{
    return first < second || first > second;
}

} // namespace

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(Source& source, System::ITimerProvider* timerProvider)
    : m_Source(&source), m_TimerProvider(timerProvider),
      m_ValueListener(NewCommand(&CConstCaptureParamTimerProxy::OnSourceValueChanged)),
      m_TimerCommand(NewCommand(&CConstCaptureParamTimerProxy::OnTimer)),
      m_CaptureListener(NewCommand(&CConstCaptureParamTimerProxy::OnSourceCaptured)),
      m_ReleaseListener(NewCommand(&CConstCaptureParamTimerProxy::OnSourceReleased))
{
    m_Source->GetCaptureEventProvider().AddListener(m_CaptureListener);
    m_Source->GetReleaseEventProvider().AddListener(m_ReleaseListener);
    m_Source->GetValueChangedEventProvider().AddListener(m_ValueListener);
    m_TimerProvider->StartTimer(ProxyRefreshTimeMs, m_TimerCommand);
    m_Captured = m_Source->IsCaptured();
    m_SourceCaptured = m_Captured;
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_Source->GetCaptureEventProvider().RemoveListener(m_CaptureListener, true);
    m_Source->GetReleaseEventProvider().RemoveListener(m_ReleaseListener, true);
    m_Source->GetValueChangedEventProvider().RemoveListener(m_ValueListener, true);
    m_TimerProvider->StopTimer(m_TimerCommand, true);
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int ms)
{
    // The stopped command is not started again: each start gets a fresh one, and m_TimerCommand
    // keeps the one that the destructor has to stop.
    m_TimerProvider->StopTimer(m_TimerCommand, true);
    m_TimerCommand = NewCommand(&CConstCaptureParamTimerProxy::OnTimer);
    m_TimerProvider->StartTimer(ms, m_TimerCommand);
    m_RefreshTime = ms;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
    // Takes and clears the flag in one step before notifying, so a change that arrives while the
    // listeners run sets it again and is published at the next tick.
    if (m_ValueChanged.exchange(false))
        m_ValueChangedEvents.Notify();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (!m_Running)
        return;
    const bool wasCaptured = m_Captured;
    m_Captured = m_SourceCaptured;
    if (m_Captured == wasCaptured)
    {
        UpdateValue();
        return;
    }
    if (m_Captured)
        m_CaptureEvents.Notify();
    UpdateValue();
    if (!m_Captured)
        m_ReleaseEvents.Notify();
}

Core::ICommand* CConstCaptureParamTimerProxy::NewCommand(void (CConstCaptureParamTimerProxy::*target)())
{
    return new Core::TCommand<CConstCaptureParamTimerProxy>(this, target);
}

CCaptureParamTimerProxy::CCaptureParamTimerProxy(WritableSource& source, System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(source, timerProvider), m_WritableSource(&source)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy() = default;

void CCaptureParamTimerProxy::Capture()
{
    const bool wasCaptured = m_Captured;
    // Set before the source is told: the source's listener then only brings m_SourceCaptured to
    // the same state, and the next tick finds no difference to publish.
    m_Captured = true;
    m_WritableSource->Capture();
    if (!wasCaptured)
        m_CaptureEvents.Notify();
}

void CCaptureParamTimerProxy::Release()
{
    const bool wasCaptured = m_Captured;
    m_Captured = false;
    m_WritableSource->Release();
    if (wasCaptured)
        m_ReleaseEvents.Notify();
}

void CCaptureParamTimerProxy::SetValue(float value)
{
    const float oldValue = m_WritableSource->GetValue();
    const bool wasPending = m_ValueChanged;
    m_WritableSource->SetValue(value);
    // Our own change is notified below. A change that another thread made
    // meanwhile was cleared with it, but leaves the source off the value written:
    // that difference keeps it waiting for the next tick.
    m_ValueChanged = false;
    // Read after the flag is cleared: a change made before the clear shows as a difference, and
    // one made after it sets the flag itself. Writing 0.5 over 0.2 and reading back 0.7 notifies
    // now and again at the next tick.
    if (Differs(m_WritableSource->GetValue(), value))
        m_ValueChanged = true;
    if (Differs(value, oldValue) || wasPending)
        m_ValueChangedEvents.Notify();
}

} // namespace Orvex::DataModel::Objects
