#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/CoreUtilities/CharStringHash.h"
#include "Orvex/Serialization/DataStream.h"
#include "Orvex/Serialization/IncrementalDataBuffer.h"
#include "Orvex/Serialization/Serializable.h"

#include <unordered_map>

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
class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
    /// An empty snapshot over `previous` (null for none); unchanged so far when
    /// there is a previous snapshot.
    explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* previous);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;
    ~CIncrementalMemDataObject() override;

    bool Read(const char* name, bool& value) const override;
    bool Read(const char* name, int& value) const override;
    bool Read(const char* name, float& value) const override;
    bool Read(const char* name, double& value) const override;
    bool Read(const char* name, char*& text) const override;
    bool Read(const char* name, void*& bytes, int& length) const override;
    bool Read(const char* name, IDeSerialize& object) const override;

    bool Write(const char* name, const bool& value) override;
    bool Write(const char* name, const int& value) override;
    bool Write(const char* name, const float& value) override;
    bool Write(const char* name, const double& value) override;
    /// A null text is stored as "".
    bool Write(const char* name, const char* text) override;
    bool Write(const char* name, const void* bytes, int length) override;
    /// False, with nothing stored under the name, when the object's `Serialize`
    /// fails.
    bool Write(const char* name, const ISerialize& object) override;

    bool Exists(const char* name) const;
    /// True, also when the name is absent.
    bool Remove(const char* name);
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
    using ItemTable = std::unordered_map<Core::CCharString, CSharedIncrementalDataBuffer,
                                         CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    const CIncrementalDataBuffer* Find(const char* name) const;
    /// Reads the item `name` with its buffer's getter for `out`.
    template <class... Out>
    bool ReadValue(const char* name, Out&... out) const;
    /// The previous snapshot's record of `name`, or null.
    CSharedIncrementalDataBuffer FindPrevious(const char* name) const;
    /// Stores a value other than an object: shares the previous record when it
    /// holds an equal value, otherwise a new record.
    template <class... Value>
    bool Store(const char* name, const Value&... value);

    const CIncrementalMemDataObject* m_Previous;
    ItemTable m_Items;
    bool m_Unchanged;
};

} // namespace Orvex::Serialization
