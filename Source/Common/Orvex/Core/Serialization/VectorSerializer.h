#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"

#include <type_traits>

namespace Orvex::Serialization {

// A vector V (a `Core::TDynamicVector`) written under the item name N is the int
// item N + "Count" and one item per element, N + its decimal index from 0. Float
// elements are float items; serializable elements (`CTypeSerializer`, setting
// records, `TRuntimeDeSerializer`) are object items.
// The views are built on the stack around a vector for one call.
// Ownership: the vector and the item name are borrowed (the name is usually a
// literal). Thread: one at a time. Real-time safe: no (allocates).

/// Writes a vector: its count item, then every element.
template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    TVectorSerializer(const V& vector, const char* itemName) : m_Vector(vector), m_ItemName(itemName) {}

    /// Writes every item even after a failure; true when all were written.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const int count = m_Vector.GetCount();
        CItemWriter write(stream);
        write(MakeCountItemName(m_ItemName), count);
        for (int i = 0; i < count; ++i)
            write.Count(WriteItem(stream, MakeIndexedItemName(m_ItemName, i), m_Vector[i]));
        return write.AllWritten();
    }

private:
    const V& m_Vector;
    const char* m_ItemName;
};

/// Reads the elements the vector already has; the count item is not read and the
/// size never changes. An element whose item is missing keeps its value.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    TVectorDeSerializer(V& vector, const char* itemName) : m_Vector(vector), m_ItemName(itemName) {}

    /// Goes on after a failure; true when every element was read (true for an
    /// empty vector).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool read = true;
        for (int i = 0; i < m_Vector.GetCount(); ++i)
            read = ReadItem(stream, MakeIndexedItemName(m_ItemName, i), m_Vector[i]) && read;
        return read;
    }

protected:
    V& GetVector() const { return m_Vector; }
    const char* GetItemName() const { return m_ItemName; }

private:
    V& m_Vector;
    const char* m_ItemName;
};

/// Sizes the vector to the count item first (a negative count empties it), then
/// reads like `TVectorDeSerializer`. Elements up to the new size keep their
/// values until read; new elements start default-constructed.
///
/// The count is believed only as far as the stream backs it: every element item
/// below it must be present. A missing count item, one that is no number, or a
/// count beyond the
/// elements present (a corrupt stream), gives false and leaves the vector as it
/// was, so no count read from outside sizes the vector by itself.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V>
{
public:
    TDynamicVectorDeSerializer(V& vector, const char* itemName) : TVectorDeSerializer<V>(vector, itemName) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const char* itemName = this->GetItemName();
        int count = 0;
        if (!ReadCount(stream, MakeCountItemName(itemName), count))
            return false;
        if (count < 0)
            count = 0;
        using Element = std::remove_reference_t<decltype(this->GetVector()[0])>;
        for (int i = 0; i < count; ++i)
            if (!HasItem<Element>(stream, MakeIndexedItemName(itemName, i)))
                return false;

        V& vector = this->GetVector();
        const int keptCount = vector.GetCount();
        vector.SetSize(count, true);
        for (int i = keptCount; i < count; ++i)
            vector[i] = Element();
        return TVectorDeSerializer<V>::DeSerialize(stream);
    }
};

} // namespace Orvex::Serialization
