#pragma once

#include "Orvex/Core/Destroy.h"

namespace Orvex::System {

/// Told when the application has nothing else to do.
/// Thread: the GUI thread. Real-time safe: no.
class IIdleListener : public virtual Core::IDestroy
{
public:
    virtual void OnIdle() = 0;
};

} // namespace Orvex::System
