#pragma once

#include "Orvex/Core/Command.h"

namespace Orvex::System {

/// Executes commands periodically on the provider's thread.
/// Thread and real-time safety: as the implementer states. Units: milliseconds.
/// Ownership: the provider never owns the commands; it deletes one only when
/// StopTimer is asked to release it.
class ITimerProvider
{
public:
    /// Executes `command` every `periodMs` until StopTimer; starting a command
    /// that already has a timer restarts it with the new period.
    virtual void StartTimer(int periodMs, Core::ICommand* command) = 0;
    /// Stops the command's timer. With `release` it also deletes the command and
    /// sets the caller's pointer to null, whether or not a timer was found.
    virtual void StopTimer(Core::ICommand*& command, bool release) = 0;
    virtual ~ITimerProvider() = default;
};

} // namespace Orvex::System
