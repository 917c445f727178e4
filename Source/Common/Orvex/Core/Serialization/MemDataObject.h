#pragma once

#include "Orvex/Core/Serialization/DataBuffer.h"
#include "Orvex/Core/Serialization/MemItemStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

#include <memory>
#include <utility>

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
class CMemDataObject : public TMemItemStream<CMemDataObject, CDataBuffer, std::unique_ptr<CDataBuffer>>,
                       public virtual ISerializable
{
public:
    CMemDataObject();
    ~CMemDataObject() override;

    using TMemItemStream::Write;
    /// Copies the items the object writes now.
    bool Write(const char* name, const ISerialize& object) override;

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
    friend TMemItemStream;

    /// Replaces the item `name` by a new buffer set with `value`.
    template <class... Value>
    bool Store(const char* name, const Value&... value);
};

template <class... Value>
bool CMemDataObject::Store(const char* name, const Value&... value)
{
    Remove(name);
    auto buffer = std::make_unique<CDataBuffer>(0);
    if (!buffer->SetValue(value...))
        return false;
    m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

} // namespace Orvex::Serialization
