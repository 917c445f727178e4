/*
 * Keeps the undo steps in a list with an iterator on the current one: undo and redo move the
 * iterator and let the data object read itself from the step reached. Recording builds a snapshot
 * over the current step, drops it when nothing differs, and otherwise replaces all later steps
 * with it. Operations that can notify sample the undo and redo state before changing the list, so
 * that a listener is told only of a real change.
 */
#include "Orvex/Core/Serialization/IncrementalHistoryManager.h"

#include <iterator>

namespace Orvex::Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* dataObject)
    : m_DataObject(dataObject), m_Current(m_Steps.end())
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    Clear();
}

bool CIncrementalHistoryManager::CanUndo() const
{
    return HasCurrent() && m_Current != m_Steps.begin();
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return HasCurrent() && std::next(m_Current) != m_Steps.end();
}

void CIncrementalHistoryManager::Undo()
{
    if (!CanUndo() || m_DataObject == nullptr)
        return;
    // Must be sampled before the iterator moves, since a step back always makes redo possible.
    // With three steps and the second current, undo reaches the first: undo is notified as it
    // ended, redo is not as it was possible already.
    const bool couldRedo = CanRedo();
    --m_Current;
    m_DataObject->DeSerialize(**m_Current);
    if (!CanUndo())
        m_UndoChanged.Notify();
    if (!couldRedo)
        m_RedoChanged.Notify();
}

void CIncrementalHistoryManager::Redo()
{
    if (!CanRedo() || m_DataObject == nullptr)
        return;
    const bool couldUndo = CanUndo();
    ++m_Current;
    m_DataObject->DeSerialize(**m_Current);
    if (!CanRedo())
        m_RedoChanged.Notify();
    if (!couldUndo)
        m_UndoChanged.Notify();
}

void CIncrementalHistoryManager::SaveState()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    if (m_DataObject == nullptr)
        return;
    // The snapshot compares while it is being written, so the current step has to stay in the list
    // until Serialize returns.
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(HasCurrent() ? m_Current->get() : nullptr);
    m_DataObject->Serialize(*snapshot);
    if (snapshot->IsUnchanged())
        return;
    if (HasCurrent())
        m_Steps.erase(std::next(m_Current), m_Steps.end());
    m_Steps.push_back(std::move(snapshot));
    m_Current = std::prev(m_Steps.end());
    // Trimming comes before the test for undo: with a maximum of 1, the second step pushes out the
    // first, and undo stays impossible without a notification.
    TrimOldest();
    if (!couldUndo && CanUndo())
        m_UndoChanged.Notify();
    if (couldRedo)
        m_RedoChanged.Notify();
}

void CIncrementalHistoryManager::TrimOldest()
{
    if (m_MaxStates == -1 || GetStepsCount() <= m_MaxStates)
        return;
    // After a push the current step is the last, so it is also the first only when it is alone.
    // With a maximum of 0 it is removed at once, and begin() then equals end(), which keeps the
    // rule for an empty list.
    const bool currentDeleted = m_Current == m_Steps.begin();
    m_Steps.pop_front();
    if (!m_Steps.empty())
        m_Steps.front()->DropPrevious();
    if (currentDeleted)
        m_Current = m_Steps.begin();
}

void CIncrementalHistoryManager::UpdateCurrentState()
{
    if (m_DataObject == nullptr)
        return;
    if (!HasCurrent())
    {
        SaveState();
        return;
    }
    CIncrementalMemDataObject& snapshot = **m_Current;
    // Clear lowers the unchanged flag, so the reset has to follow it and precede the writing.
    // Later steps hold their own references to shared records and lose nothing.
    snapshot.Clear();
    snapshot.ResetUnchanged();
    m_DataObject->Serialize(snapshot);
}

void CIncrementalHistoryManager::Clear()
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    // The list and iterator are settled before notifying, so listeners already see an empty
    // history.
    m_Steps.clear();
    m_Current = m_Steps.end();
    if (couldRedo)
        m_RedoChanged.Notify();
    if (couldUndo)
        m_UndoChanged.Notify();
}

} // namespace Orvex::Serialization
