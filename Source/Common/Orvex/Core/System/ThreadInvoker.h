#pragma once

#include "Orvex/Core/Command.h"

namespace Orvex::System {

/// Runs commands on the implementer's thread on behalf of other threads.
/// - Invoke runs the command on the target thread and returns only after it has
///   run; called on the target thread itself it runs the command at once.
/// - Post queues the command and returns at once; posts run in posting order.
/// Both return false when the target thread cannot take commands (any more).
/// Thread: any. Real-time safe: no (queues allocate; Invoke waits).
/// Ownership: with `owned` the implementer deletes the command after running it,
/// or at once when it cannot run it; otherwise the caller keeps it alive until it
/// has run (for Invoke: until Invoke returns).
class IThreadInvoker
{
public:
    virtual bool Invoke(Core::ICommand* command, bool owned) = 0;
    virtual bool Post(Core::ICommand* command, bool owned) = 0;
    virtual ~IThreadInvoker() = default;
};

} // namespace Orvex::System
