#pragma once

#include "Orvex/Core/Serialization/IncrementalDataBuffer.h"
#include "Orvex/Core/Serialization/MemItemStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <memory>
#include <utility>

namespace Orvex::Serialization {

/// One step of the undo history: a named-value stream that keeps only what
/// changed since the snapshot of the step before (its previous snapshot). A
/// value equal to the previous snapshot's value of the same name and kind shares
/// that snapshot's record instead of a copy; nested objects are compared item by
/// item the same way.
///
/// The snapshot is unchanged while every value written equals the previous
/// snapshot's (items not written again do not count); a snapshot without a
/// previous one is never unchanged. `Read` looks in this snapshot only, with the
/// rules of `CMemDataObject`.
///
/// Ownership: the previous snapshot is borrowed and must outlive every write
/// into this one; records are shared with neighbouring snapshots; texts and
/// blocks read are new[] copies that the caller frees with delete[].
/// Thread: one at a time. Real-time safe: no (allocates).
class CIncrementalMemDataObject
    : public TMemItemStream<CIncrementalMemDataObject, CIncrementalDataBuffer, CSharedIncrementalDataBuffer>
{
public:
    /// An empty snapshot over `previous` (null for none); unchanged so far when
    /// there is a previous snapshot.
    explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* previous);
    ~CIncrementalMemDataObject() override;

    using TMemItemStream::Write;
    /// False, with nothing stored under the name, when the object's `Serialize`
    /// fails.
    bool Write(const char* name, const ISerialize& object) override;

    /// Lets every record go and clears the unchanged flag.
    void Clear();

    bool IsUnchanged() const { return m_Unchanged; }
    /// Unchanged again exactly when there is a previous snapshot (before the
    /// snapshot is written anew).
    void ResetUnchanged() { m_Unchanged = m_Previous != nullptr; }
    /// Forgets the previous snapshot (it is about to be deleted) and clears the
    /// unchanged flag.
    void DropPrevious();

private:
    friend TMemItemStream;

    /// The previous snapshot's record of `name`, or null.
    CSharedIncrementalDataBuffer FindPrevious(const char* name) const;
    /// Stores a value other than an object: shares the previous record when it
    /// holds an equal value, otherwise a new record.
    template <class... Value>
    bool Store(const char* name, const Value&... value);

    const CIncrementalMemDataObject* m_Previous;
    bool m_Unchanged;
};

template <class... Value>
bool CIncrementalMemDataObject::Store(const char* name, const Value&... value)
{
    Remove(name);
    CSharedIncrementalDataBuffer previous = FindPrevious(name);
    if (previous != nullptr && previous->IsEqual(value...))
    {
        m_Items.emplace(Core::CCharString(name), std::move(previous));
        return true;
    }
    m_Unchanged = false;
    auto buffer = std::make_shared<CIncrementalDataBuffer>(0);
    buffer->SetValue(value...);
    m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

} // namespace Orvex::Serialization
