/*
 * Null-tolerant reads of a port. Its window pointer is looked up by address in the host's window
 * list before it is handed out.
 */
#include "Platform/HostWindows/HostPort.h"

#include "Platform/HostWindows/HostWindow.h"

namespace Platform::HostWindows {

CHostWindow* CHostPort::GetWindow() const
{
    return IsValidWindow(m_Window) ? m_Window : nullptr;
}

CHostWindow* GetWindowFromPort(const CHostPort* port)
{
    return port != nullptr ? port->GetWindow() : nullptr;
}

SPortBounds GetPortBounds(const CHostPort* port)
{
    return port != nullptr ? port->GetBounds() : SPortBounds{};
}

} // namespace Platform::HostWindows
