/*
 * Keeps named values in a hash table, one owned `CDataBuffer` per name. The typed `Read` and
 * `Write` overloads funnel into two templates, where the argument type picks the buffer's getter
 * or setter. Saving numbers the entries and writes each as a name and a buffer; loading rebuilds
 * the table from these pairs. Nested objects recurse, because a buffer holding an object saves and
 * loads another `CMemDataObject`.
 */
#include "Orvex/Serialization/MemDataObject.h"

#include "Orvex/Serialization/StreamItem.h"

namespace Orvex::Serialization {

namespace {

// Most objects hold a handful of items, a whole state about a hundred.
constexpr size_t InitialItemCapacity = 100;

} // namespace

CMemDataObject::CMemDataObject()
{
    m_Items.reserve(InitialItemCapacity);
}

CMemDataObject::~CMemDataObject() = default;

const CDataBuffer* CMemDataObject::Find(const char* name) const
{
    const auto item = m_Items.find(Core::CCharString(name));
    return item != m_Items.end() ? item->second.get() : nullptr;
}

// A missing name and a buffer that refuses the requested kind both end in false, so callers
// needing to tell them apart must ask `Exists`.
template <class... Out>
bool CMemDataObject::ReadValue(const char* name, Out&... out) const
{
    const CDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetValue(out...);
}

template <class... Value>
bool CMemDataObject::Store(const char* name, const Value&... value)
{
    // The old item goes first because `emplace` would not replace it. If `SetValue` then fails,
    // the name is absent and the former value is gone.
    Remove(name);
    auto buffer = std::make_unique<CDataBuffer>(0);
    if (!buffer->SetValue(value...))
        return false;
    m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

bool CMemDataObject::Read(const char* name, bool& value) const
{
    return ReadValue(name, value);
}
bool CMemDataObject::Read(const char* name, int& value) const
{
    return ReadValue(name, value);
}
bool CMemDataObject::Read(const char* name, float& value) const
{
    return ReadValue(name, value);
}
bool CMemDataObject::Read(const char* name, double& value) const
{
    return ReadValue(name, value);
}
bool CMemDataObject::Read(const char* name, char*& text) const
{
    return ReadValue(name, text);
}
bool CMemDataObject::Read(const char* name, void*& bytes, int& length) const
{
    return ReadValue(name, bytes, length);
}
bool CMemDataObject::Read(const char* name, IDeSerialize& object) const
{
    return ReadValue(name, object);
}

bool CMemDataObject::Write(const char* name, const bool& value)
{
    return Store(name, value);
}
bool CMemDataObject::Write(const char* name, const int& value)
{
    return Store(name, value);
}
bool CMemDataObject::Write(const char* name, const float& value)
{
    return Store(name, value);
}
bool CMemDataObject::Write(const char* name, const double& value)
{
    return Store(name, value);
}
bool CMemDataObject::Write(const char* name, const char* text)
{
    return Store(name, text != nullptr ? text : "");
}
bool CMemDataObject::Write(const char* name, const void* bytes, int length)
{
    return Store(name, bytes, length);
}
bool CMemDataObject::Write(const char* name, const ISerialize& object)
{
    return Store(name, object);
}

bool CMemDataObject::Exists(const char* name) const
{
    return Find(name) != nullptr;
}

bool CMemDataObject::Remove(const char* name)
{
    m_Items.erase(Core::CCharString(name));
    return true;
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
    bool written = stream.Write("ItemsCount", GetCount());
    int index = 0;
    // Two entries give "ItemsCount" 2, then "ItemName0", "Item0", "ItemName1" and "Item1". The
    // index only pairs a name with its buffer and may differ for the same name in another table.
    for (const auto& [name, buffer] : m_Items)
    {
        // Each write stands left of `written`, so one failure does not keep the remaining items
        // from being written.
        written = WriteItem(stream, MakeIndexedItemName("ItemName", index), name) && written;
        written = WriteItem(stream, MakeIndexedItemName("Item", index), *buffer) && written;
        ++index;
    }
    return written;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    Clear();
    int count = 0;
    bool read = ReadCount(stream, "ItemsCount", count);
    for (int i = 0; i < count; ++i)
    {
        auto buffer = std::make_unique<CDataBuffer>(0);
        // Value and name are both tried before judging, since one missing half and a wholly
        // missing item are treated differently below.
        const bool valueRead = ReadItem(stream, MakeIndexedItemName("Item", i), *buffer);
        Core::CCharString name;
        const bool nameRead = ReadItem(stream, MakeIndexedItemName("ItemName", i), name);
        // Bounds the loop by the data instead of the announced count: with a count of 1000000 and
        // two items present, it ends at i = 2. Items read so far stay in the table.
        if (!valueRead && !nameRead)
            return false;
        // With only one half readable the item is skipped and the loop goes on, but the final
        // result is false.
        if (valueRead && nameRead)
            m_Items.emplace(std::move(name), std::move(buffer));
        else
            read = false;
    }
    return read;
}

} // namespace Orvex::Serialization
