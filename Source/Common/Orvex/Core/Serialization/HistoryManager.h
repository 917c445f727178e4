#pragma once

#include "Orvex/Core/EventProvider.h"

namespace Orvex::Serialization {

/// An undo and redo history over one data object. Each step is a snapshot of the
/// object's items; undo and redo let the object read itself from the step
/// reached. The two events tell when `CanUndo` or `CanRedo` changes, so that
/// commands bound to them can be enabled and disabled.
/// Thread: one at a time; listeners run on the calling thread.
/// Real-time safe: no (allocates).
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    /// Records the object's current state as a new step after the current one,
    /// unless it equals the current step.
    virtual void SaveState() = 0;
    /// Writes the object's current state into the current step in place.
    virtual void UpdateCurrentState() = 0;
    /// Forgets every step.
    virtual void Clear() = 0;
    /// Ownership: the providers are the history's own.
    virtual Core::IEventProvider& GetRedoChangedEventProvider() = 0;
    virtual Core::IEventProvider& GetUndoChangedEventProvider() = 0;
    virtual ~IHistoryManager() = default;
};

} // namespace Orvex::Serialization
