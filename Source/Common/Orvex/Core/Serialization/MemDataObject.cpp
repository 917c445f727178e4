/*
 * Holds named values in memory and can itself be written to and read from another stream. It is
 * stored there as a count followed by numbered pairs, one item for the name and one for the value,
 * and reading matches the pairs by their index.
 */
#include "Orvex/Core/Serialization/MemDataObject.h"

#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/StreamItem.h"

namespace Orvex::Serialization {

namespace {

// Most objects hold a handful of items, a whole state about a hundred.
constexpr size_t InitialItemCapacity = 100;

} // namespace

CMemDataObject::CMemDataObject() : TMemItemStream(InitialItemCapacity)
{
}

CMemDataObject::~CMemDataObject() = default;

bool CMemDataObject::Write(const char* name, const ISerialize& object)
{
    return Store(name, object);
}

void CMemDataObject::Clear()
{
    m_Items.clear();
}

int CMemDataObject::GetCount() const
{
    return static_cast<int>(m_Items.size());
}

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    CItemWriter write(stream);
    write("ItemsCount", GetCount());
    int index = 0;
    for (const auto& [name, buffer] : m_Items)
    {
        // Name and value must carry the same index, such as "ItemName0" and "Item0", because
        // reading pairs them by it alone.
        write.Count(WriteItem(stream, MakeIndexedItemName("ItemName", index), name));
        write.Count(WriteItem(stream, MakeIndexedItemName("Item", index), *buffer));
        ++index;
    }
    return write.AllWritten();
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    // The former items go first, so a read that fails does not bring them back.
    Clear();
    int count = 0;
    bool read = ReadCount(stream, "ItemsCount", count);
    for (int i = 0; i < count; ++i)
    {
        auto buffer = std::make_unique<CDataBuffer>(0);
        const bool valueRead = ReadItem(stream, MakeIndexedItemName("Item", i), *buffer);
        Core::CCharString name;
        const bool nameRead = ReadItem(stream, MakeIndexedItemName("ItemName", i), name);
        // A pair with both halves missing ends the read, so a count far above the pairs held does
        // not keep the loop running. Items read before it stay.
        if (!valueRead && !nameRead)
            return false;
        // Half a pair is skipped and makes the result false, but later pairs are still read.
        if (valueRead && nameRead)
            m_Items.emplace(std::move(name), std::move(buffer));
        else
            read = false;
    }
    return read;
}

} // namespace Orvex::Serialization
