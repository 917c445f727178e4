/*
 * Stores one typed value by handing each plain kind to the typed value member, and turns objects
 * into a nested item stream. Setting an object runs its `Serialize` into a new `CMemDataObject`;
 * getting it runs the target's `DeSerialize` on those items. Saving and loading the buffer recurse
 * the same way, because each nested item is again a buffer that writes its type code and value.
 */
#include "Orvex/Serialization/DataBuffer.h"

#include "Orvex/Runtime/ObjectsFactory.h"
#include "Orvex/Serialization/MemDataObject.h"

#include <memory>

namespace Orvex::Serialization {

const char* const CDataBuffer::TypeId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

namespace {

// Kept for the side effect of its initializer, which registers the class during static
// initialization.
const bool s_DataBufferRegistered = Runtime::RegisterObjectFactory<CDataBuffer, CDataBuffer>();

} // namespace

CDataBuffer::CDataBuffer(int size) : m_Value(size)
{
}

// Defined here because the header only forward-declares `CMemDataObject`, whose complete type
// comes from the include above.
CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::GetValue(bool& value) const
{
    return m_Value.GetValue(value);
}
bool CDataBuffer::GetValue(int& value) const
{
    return m_Value.GetValue(value);
}
bool CDataBuffer::GetValue(float& value) const
{
    return m_Value.GetValue(value);
}
bool CDataBuffer::GetValue(double& value) const
{
    return m_Value.GetValue(value);
}
bool CDataBuffer::GetValue(char*& text) const
{
    return m_Value.GetValue(text);
}
bool CDataBuffer::GetValue(void*& bytes, int& length) const
{
    return m_Value.GetValue(bytes, length);
}

// The target's `DeSerialize` pulls its own items out of the nested stream; without nested items
// the target is not called at all.
bool CDataBuffer::GetValue(IDeSerialize& object) const
{
    const CMemDataObject* items = m_Value.GetObject();
    return items != nullptr && object.DeSerialize(*items);
}

bool CDataBuffer::SetValue(const bool& value)
{
    return m_Value.SetValue(value);
}
bool CDataBuffer::SetValue(const int& value)
{
    return m_Value.SetValue(value);
}
bool CDataBuffer::SetValue(const float& value)
{
    return m_Value.SetValue(value);
}
bool CDataBuffer::SetValue(const double& value)
{
    return m_Value.SetValue(value);
}
bool CDataBuffer::SetValue(const char* text)
{
    return m_Value.SetValue(text);
}
bool CDataBuffer::SetValue(const void* bytes, int length)
{
    return m_Value.SetValue(bytes, length);
}

bool CDataBuffer::SetValue(const ISerialize& object)
{
    // The items are gathered apart and installed last, so the old value stays in place while
    // `Serialize` runs.
    auto items = std::make_unique<CMemDataObject>();
    object.Serialize(*items);
    m_Value.SetObject(std::move(items));
    return true;
}

bool CDataBuffer::IsEqual(bool value) const
{
    return m_Value.IsEqual(value);
}
bool CDataBuffer::IsEqual(int value) const
{
    return m_Value.IsEqual(value);
}
bool CDataBuffer::IsEqual(float value) const
{
    return m_Value.IsEqual(value);
}
bool CDataBuffer::IsEqual(double value) const
{
    return m_Value.IsEqual(value);
}
bool CDataBuffer::IsEqual(const char* text) const
{
    return m_Value.IsEqual(text);
}
bool CDataBuffer::IsEqual(const void* bytes, int length) const
{
    return m_Value.IsEqual(bytes, length);
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    const int typeCode = m_Value.GetTypeCode();
    bool written = stream.Write("type", typeCode);
    // The write stands left of `written` so that "value" is still attempted after "type" failed.
    if (typeCode != TTypedValue<CMemDataObject>::ObjectValue)
        return stream.Write("value", m_Value.GetBytes(), m_Value.GetLength()) && written;
    const CMemDataObject* items = m_Value.GetObject();
    return items != nullptr && stream.Write("value", static_cast<const ISerialize&>(*items)) && written;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    int typeCode = m_Value.GetTypeCode();
    const bool typeRead = stream.Read("type", typeCode);
    // The kind has to be set before the value is read: it decides between the byte block and the
    // nested stream below.
    m_Value.Reset(typeCode);
    if (typeCode != TTypedValue<CMemDataObject>::ObjectValue)
    {
        void* bytes = nullptr;
        int length = 0;
        if (!stream.Read("value", bytes, length))
            return false;
        return m_Value.AdoptBytes(bytes, length) && typeRead;
    }
    auto items = std::make_unique<CMemDataObject>();
    const bool itemsRead = stream.Read("value", static_cast<IDeSerialize&>(*items));
    // A half-read object is dropped, which leaves an object code without items; a later
    // `Serialize` then returns false.
    if (itemsRead)
        m_Value.SetObject(std::move(items));
    return typeRead && itemsRead;
}

} // namespace Orvex::Serialization
