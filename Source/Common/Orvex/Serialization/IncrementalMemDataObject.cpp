/*
 * Builds one undo step as a table of shared records. Each write removes the item of that name,
 * looks up the same name in the previous snapshot, and then stores either that older record or a
 * new one. Objects recurse through `CIncrementalDataBuffer::SetValue`, which creates a nested
 * snapshot over the previous nested one. Along the way the unchanged flag can only fall, so a
 * snapshot that is to be filled again needs `ResetUnchanged` first.
 */
#include "Orvex/Serialization/IncrementalMemDataObject.h"

#include <memory>

namespace Orvex::Serialization {

namespace {

// A snapshot holds the items of a whole state, about a hundred.
constexpr size_t SnapshotItemCapacity = 100;

} // namespace

CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous)
    : m_Previous(previous), m_Unchanged(previous != nullptr)
{
    m_Items.reserve(SnapshotItemCapacity);
}

CIncrementalMemDataObject::~CIncrementalMemDataObject() = default;

const CIncrementalDataBuffer* CIncrementalMemDataObject::Find(const char* name) const
{
    const auto item = m_Items.find(Core::CCharString(name));
    return item != m_Items.end() ? item->second.get() : nullptr;
}

// Returns the shared pointer instead of a raw one so that `Store` and `Write` can put the same
// record into this table.
CSharedIncrementalDataBuffer CIncrementalMemDataObject::FindPrevious(const char* name) const
{
    if (m_Previous == nullptr)
        return nullptr;
    const auto item = m_Previous->m_Items.find(Core::CCharString(name));
    return item != m_Previous->m_Items.end() ? item->second : nullptr;
}

template <class... Out>
bool CIncrementalMemDataObject::ReadValue(const char* name, Out&... out) const
{
    const CIncrementalDataBuffer* buffer = Find(name);
    return buffer != nullptr && buffer->GetValue(out...);
}

template <class... Value>
bool CIncrementalMemDataObject::Store(const char* name, const Value&... value)
{
    // `emplace` keeps an existing entry, so without this removal a second write of a name would be
    // lost.
    Remove(name);
    CSharedIncrementalDataBuffer previous = FindPrevious(name);
    // The overload follows the static type of the value: an int 1 does not match a record holding
    // the float 1.0, and a new record is made.
    if (previous != nullptr && previous->IsEqual(value...))
    {
        m_Items.emplace(Core::CCharString(name), std::move(previous));
        return true;
    }
    // Stays false even if the name is written again with the old value: with 4 in the previous
    // snapshot, writing 5 and then 4 shares the old record but still counts as changed.
    m_Unchanged = false;
    auto buffer = std::make_shared<CIncrementalDataBuffer>(0);
    buffer->SetValue(value...);
    m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

bool CIncrementalMemDataObject::Read(const char* name, bool& value) const
{
    return ReadValue(name, value);
}
bool CIncrementalMemDataObject::Read(const char* name, int& value) const
{
    return ReadValue(name, value);
}
bool CIncrementalMemDataObject::Read(const char* name, float& value) const
{
    return ReadValue(name, value);
}
bool CIncrementalMemDataObject::Read(const char* name, double& value) const
{
    return ReadValue(name, value);
}
bool CIncrementalMemDataObject::Read(const char* name, char*& text) const
{
    return ReadValue(name, text);
}
bool CIncrementalMemDataObject::Read(const char* name, void*& bytes, int& length) const
{
    return ReadValue(name, bytes, length);
}
bool CIncrementalMemDataObject::Read(const char* name, IDeSerialize& object) const
{
    return ReadValue(name, object);
}

bool CIncrementalMemDataObject::Write(const char* name, const bool& value)
{
    return Store(name, value);
}
bool CIncrementalMemDataObject::Write(const char* name, const int& value)
{
    return Store(name, value);
}
bool CIncrementalMemDataObject::Write(const char* name, const float& value)
{
    return Store(name, value);
}
bool CIncrementalMemDataObject::Write(const char* name, const double& value)
{
    return Store(name, value);
}
bool CIncrementalMemDataObject::Write(const char* name, const char* text)
{
    return Store(name, text != nullptr ? text : "");
}
bool CIncrementalMemDataObject::Write(const char* name, const void* bytes, int length)
{
    return Store(name, bytes, length);
}

// Unlike `Store`, this cannot compare first: the object has to be serialized into a new buffer
// before it is known whether its items differ.
bool CIncrementalMemDataObject::Write(const char* name, const ISerialize& object)
{
    Remove(name);
    CSharedIncrementalDataBuffer previous = FindPrevious(name);
    auto buffer = std::make_shared<CIncrementalDataBuffer>(0);
    bool unchanged = false;
    const bool written = buffer->SetValue(object, previous.get(), unchanged);
    m_Unchanged = m_Unchanged && unchanged;
    if (!written)
        return false;
    // `previous` is not null here, since a nested snapshot without a predecessor never reports
    // unchanged. The new buffer is released, so equal steps share one record.
    if (unchanged)
        m_Items.emplace(Core::CCharString(name), std::move(previous));
    else
        m_Items.emplace(Core::CCharString(name), std::move(buffer));
    return true;
}

bool CIncrementalMemDataObject::Exists(const char* name) const
{
    return Find(name) != nullptr;
}

bool CIncrementalMemDataObject::Remove(const char* name)
{
    m_Items.erase(Core::CCharString(name));
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    m_Items.clear();
    m_Unchanged = false;
}

// Records already shared stay alive through their own shared pointers. Writes after this find no
// previous value and create new records.
void CIncrementalMemDataObject::DropPrevious()
{
    m_Previous = nullptr;
    m_Unchanged = false;
}

} // namespace Orvex::Serialization
