#pragma once

#include "Orvex/Core/System/MessageLoop.h"

namespace Orvex::System {

/// A message loop that runs from construction to destruction: the constructor
/// returns once the loop thread runs, the destructor (the loop's) stops the loop
/// and waits for the thread to end. The process shares one through
/// `Core::TSingletonInstance`.
/// Thread: as `CMessageLoop`. Real-time safe: no.
class CMessageLoopThread : public CMessageLoop
{
public:
    CMessageLoopThread() { Start(); }
};

} // namespace Orvex::System
