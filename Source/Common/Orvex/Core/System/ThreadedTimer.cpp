/*
 * Forwards timers to m_Timer, while enabling and disabling only start and stop m_Loop, so
 * registrations survive a disabled phase.
 */
#include "Orvex/Core/System/ThreadedTimer.h"

namespace Orvex::System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled) : m_Timer(&m_Loop, target), m_Enabled(enabled)
{
    if (enabled)
        m_Loop.Start();
}

CThreadedTimer::~CThreadedTimer()
{
    // Members are destroyed in reverse order, m_Timer before m_Loop, so the loop has to end here,
    // before the timers go.
    m_Loop.Stop();
}

void CThreadedTimer::StartTimer(int periodMs, Core::ICommand* command)
{
    m_Timer.StartTimer(periodMs, command);
}

void CThreadedTimer::StopTimer(Core::ICommand*& command, bool release)
{
    m_Timer.StopTimer(command, release);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (enabled)
    {
        if (!m_Loop.IsRunning())
            m_Loop.Start();
    }
    else
    {
        m_Loop.Stop();
    }
    // Sent last, so listeners find the loop already switched.
    m_EnableChanged.Notify();
}

bool CThreadedTimer::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CThreadedTimer::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

} // namespace Orvex::System
