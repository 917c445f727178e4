#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/HistoryManager.h"
#include "Orvex/Core/Serialization/IncrementalMemDataObject.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <list>
#include <memory>

namespace Orvex::Serialization {

/// The undo history of the system: steps are `CIncrementalMemDataObject`
/// snapshots, each made over the step before it, so a step costs only the
/// values that changed and a state that did not change is not recorded at all.
///
/// With a maximum number of steps, recording one more step than allowed deletes
/// the oldest; the next one then becomes the first, without previous snapshot.
/// The results of the data object's `Serialize` and `DeSerialize` are not looked
/// at: the step is recorded or reached all the same. Without a data object
/// every operation but `Clear` does nothing.
///
/// Ownership: the history owns its steps; the data object is borrowed and must
/// outlive the history's use of it (it is never deleted).
/// Thread: one at a time; listeners run on the calling thread.
/// Real-time safe: no (allocates).
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    /// No step and no limit. `dataObject` may be null.
    explicit CIncrementalHistoryManager(ISerializable* dataObject);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;
    /// Clears the history, notifying the events whose value was true.
    ~CIncrementalHistoryManager() override;

    /// The maximum number of steps, -1 for no limit; it applies from the next
    /// recorded step on, which deletes the oldest step (one only) when the
    /// count then exceeds it.
    void SetMaxStates(int maxStates) { m_MaxStates = maxStates; }
    /// The number of steps kept.
    int GetStepsCount() const { return static_cast<int>(m_Steps.size()); }

    /// A step before the current one exists.
    bool CanUndo() const override;
    /// A step after the current one exists.
    bool CanRedo() const override;
    void Undo() override;
    void Redo() override;
    /// Deletes the steps after the current one and appends the new step, unless
    /// the state equals the current step (then nothing changes or is notified).
    void SaveState() override;
    /// Records a first step when there is none; never notifies.
    void UpdateCurrentState() override;
    void Clear() override;

    Core::IEventProvider& GetRedoChangedEventProvider() override { return m_RedoChanged; }
    Core::IEventProvider& GetUndoChangedEventProvider() override { return m_UndoChanged; }

private:
    using Steps = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

    bool HasCurrent() const { return m_Current != m_Steps.end(); }
    /// Deletes the oldest step once the count exceeds the maximum.
    void TrimOldest();

    ISerializable* m_DataObject;
    Steps m_Steps;
    /// The current step, or the end of the list exactly when it is empty.
    Steps::iterator m_Current;
    Core::CEventProvider m_RedoChanged;
    Core::CEventProvider m_UndoChanged;
    int m_MaxStates = -1;
};

} // namespace Orvex::Serialization
