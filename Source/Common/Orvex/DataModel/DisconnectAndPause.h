#pragma once

#include "Orvex/Core/Disconnect.h"

namespace Orvex::DataModel {

/// How the owner of a link, connection or animation stops it: `Disconnect`
/// detaches it from its objects for good, `Pause` freezes it for a while.
/// Thread: the thread of the object and its sources. Real-time safe: as the
/// implementer states.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    /// While paused, changes of the sources are not passed on; resuming brings
    /// the destinations up to date again.
    virtual void Pause(bool paused) = 0;
};

} // namespace Orvex::DataModel
