/*
 * Hands each call on to the condition flag; Set wakes all waiters and Wait never consumes the
 * flag.
 */
#include "Orvex/Core/System/Event.h"

namespace Orvex::System {

CEvent::CEvent(bool initialState) : m_Flag(initialState)
{
}

CEvent::~CEvent() = default;

bool CEvent::Set()
{
    return m_Flag.Raise(true);
}

bool CEvent::Reset()
{
    m_Flag.Lower();
    return true;
}

bool CEvent::Wait(int timeoutMs)
{
    return m_Flag.Wait(timeoutMs, false);
}

} // namespace Orvex::System
