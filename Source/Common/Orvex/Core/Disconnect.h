#pragma once

namespace Orvex::Core {

/// Something bound to sources (a link, a connection, a viewer) that its owner can
/// detach from all of them before the sources go away.
/// Thread: the thread of the object and its sources. Real-time safe: as the
/// implementation says.
class IDisconnect
{
public:
    /// Detaches from every source; the object then no longer reads or listens to
    /// any of them.
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() = default;
};

} // namespace Orvex::Core
