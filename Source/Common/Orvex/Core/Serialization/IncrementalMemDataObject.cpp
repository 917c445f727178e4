/*
 * Compares each value with the previous snapshot's record of the same name as it is written, and
 * shares that record when they are equal. One flag gathers the outcome over all writes: a single
 * difference lowers it for the rest of the writing.
 */
#include "Orvex/Core/Serialization/IncrementalMemDataObject.h"

#include <memory>

namespace Orvex::Serialization {

namespace {

// A snapshot holds the items of a whole state, about a hundred.
constexpr size_t SnapshotItemCapacity = 100;

} // namespace

CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous)
    : TMemItemStream(SnapshotItemCapacity), m_Previous(previous), m_Unchanged(previous != nullptr)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject() = default;

CSharedIncrementalDataBuffer CIncrementalMemDataObject::FindPrevious(const char* name) const
{
    if (m_Previous == nullptr)
        return nullptr;
    const auto item = m_Previous->m_Items.find(Core::CCharString(name));
    return item != m_Previous->m_Items.end() ? item->second : nullptr;
}

bool CIncrementalMemDataObject::Write(const char* name, const ISerialize& object)
{
    Remove(name);
    // Holds a reference of its own, so the record stays alive through the comparison and can be
    // moved into this snapshot.
    CSharedIncrementalDataBuffer previous = FindPrevious(name);
    auto buffer = std::make_shared<CIncrementalDataBuffer>(0);
    bool unchanged = false;
    const bool written = buffer->SetValue(object, previous.get(), unchanged);
    // Updated before the failure return, so that a failed write that met a difference still marks
    // the snapshot as changed.
    m_Unchanged = m_Unchanged && unchanged;
    if (!written)
        return false;
    // The nested snapshot reports unchanged only when it had a previous one, so the record shared
    // here is never null; the newly built buffer is then discarded.
    if (unchanged)
        m_Items.emplace(Core::CCharString(name), std::move(previous));
    else
        m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    m_Items.clear();
    // The previous snapshot is kept, so ResetUnchanged can start a new comparison against it.
    m_Unchanged = false;
}

void CIncrementalMemDataObject::DropPrevious()
{
    m_Previous = nullptr;
    m_Unchanged = false;
}

} // namespace Orvex::Serialization
