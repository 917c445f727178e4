#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"

namespace Orvex::Serialization {

// A standard sequence container L of serializable elements T (the named pairs),
// written under the item name N: the int item N + "Count" and one object item
// per element, N + its decimal index from 0, in container order.
// The views are built on the stack around a container for one call.
// Ownership: the container and the item name are borrowed.
// Thread: one at a time. Real-time safe: no (allocates).

/// What a list reader does with an element that failed to read before it drops
/// it: nothing for elements that own nothing (an element type that may hold an
/// object of its own provides an overload next to its class).
template <class T>
void DiscardElement(T&)
{
}

/// Writes a container: its count item, then every element as an object item.
template <class L>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    TStdContainerSerializer(const L& container, const char* itemName) : m_Container(container), m_ItemName(itemName)
    {
    }

    /// Writes every item even after a failure; true when all were written.
    bool Serialize(IWriteDataStream& stream) const override
    {
        CItemWriter write(stream);
        write(MakeCountItemName(m_ItemName), static_cast<int>(m_Container.size()));
        int index = 0;
        for (const auto& element : m_Container)
            write.Count(WriteItem(stream, MakeIndexedItemName(m_ItemName, index++), element));
        return write.AllWritten();
    }

private:
    const L& m_Container;
    const char* m_ItemName;
};

/// Appends the elements read to the end of the container (it is not emptied
/// first), in index order, up to the first element that fails to read.
///
/// Reading stops at that element: nothing after it could be appended, and so a
/// corrupt count never makes the reader run past the items present. The failed
/// element is dropped through `DiscardElement`.
template <class T, class L>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    TStdContainerDeSerializer(L& container, const char* itemName) : m_Container(container), m_ItemName(itemName) {}

    /// False when the count item is missing or no number (nothing appended) or an element
    /// fails (the elements before it stay appended).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        int count = 0;
        if (!ReadCount(stream, MakeCountItemName(m_ItemName), count))
            return false;
        for (int i = 0; i < count; ++i)
        {
            T element;
            if (!ReadItem(stream, MakeIndexedItemName(m_ItemName, i), element))
            {
                DiscardElement(element);
                return false;
            }
            m_Container.push_back(element);
        }
        return true;
    }

private:
    L& m_Container;
    const char* m_ItemName;
};

} // namespace Orvex::Serialization
