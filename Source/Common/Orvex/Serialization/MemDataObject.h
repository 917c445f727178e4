#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/CoreUtilities/CharStringHash.h"
#include "Orvex/Serialization/DataBuffer.h"
#include "Orvex/Serialization/DataStream.h"
#include "Orvex/Serialization/Serializable.h"

#include <memory>
#include <unordered_map>

namespace Orvex::Serialization {

/// The in-memory named-value stream: a table from item name to a `CDataBuffer`.
/// A nested object is a `CMemDataObject` inside its item's buffer. Used to keep
/// defaults and copies of states, and to carry a state to another thread.
///
/// `Write` replaces an item of the same name; `Read` of a missing name or of an
/// item of another kind is false and leaves the output untouched; an empty text
/// or block may come back as null.
///
/// The object writes and reads itself as int "ItemsCount" and, for each item i
/// (in the table's own order, which readers never depend on), the text
/// "ItemName" + i and the object "Item" + i (the item's buffer).
///
/// Ownership: the object owns its buffers and their nested objects; texts and
/// blocks read are new[] copies that the caller frees with delete[].
/// Thread: one at a time. Real-time safe: no (allocates).
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
    CMemDataObject();
    CMemDataObject(const CMemDataObject&) = delete;
    CMemDataObject& operator=(const CMemDataObject&) = delete;
    ~CMemDataObject() override;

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
    /// Copies the items the object writes now.
    bool Write(const char* name, const ISerialize& object) override;

    bool Exists(const char* name) const;
    /// True, also when the name is absent.
    bool Remove(const char* name);
    void Clear();
    /// The number of items.
    int GetCount() const;

    /// Writes "ItemsCount" and every item; true when every write succeeded.
    bool Serialize(IWriteDataStream& stream) const override;
    /// Empties the object, then reads the items "ItemsCount" announces. An item
    /// whose name or value cannot be read is left out (false); of two items with
    /// the same name the first stays. A count beyond the items present is
    /// corrupt: reading stops at the first index with neither item (false). A
    /// negative count reads nothing (true).
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    using ItemTable = std::unordered_map<Core::CCharString, std::unique_ptr<CDataBuffer>,
                                         CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    const CDataBuffer* Find(const char* name) const;
    /// Reads the item `name` with its buffer's getter for `out`.
    template <class... Out>
    bool ReadValue(const char* name, Out&... out) const;
    /// Replaces the item `name` by a new buffer set with `value`.
    template <class... Value>
    bool Store(const char* name, const Value&... value);

    ItemTable m_Items;
};

} // namespace Orvex::Serialization
