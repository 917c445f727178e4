/*
 * Builds the auto-reset event on one condition flag, whose fixed arguments select the single
 * wake-up and the clearing.
 */
#include "Orvex/Core/System/WaitableEvent.h"

namespace Orvex::System {

CWaitableEvent::CWaitableEvent(bool initialState) : m_Flag(initialState)
{
}

CWaitableEvent::~CWaitableEvent() = default;

bool CWaitableEvent::Set()
{
    return m_Flag.Raise(false);
}

bool CWaitableEvent::Wait(int timeoutMs)
{
    return m_Flag.Wait(timeoutMs, true);
}

} // namespace Orvex::System
