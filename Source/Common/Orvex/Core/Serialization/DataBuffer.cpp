/*
 * Stores an object by letting it write its items into a nested in-memory stream, and saves a value
 * as its type code and content. Reading takes the code first, because it decides whether the
 * content is a byte block or a nested stream.
 */
#include "Orvex/Core/Serialization/DataBuffer.h"

#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/MemDataObject.h"

#include <memory>

namespace Orvex::Serialization {

const char* const CDataBuffer::TypeId = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

namespace {

const bool s_DataBufferRegistered = Runtime::RegisterObjectFactory<CDataBuffer, CDataBuffer>();

} // namespace

CDataBuffer::CDataBuffer(int size) : TValueBuffer(size)
{
}

// Defined here because the header only forward-declares CMemDataObject, which must be complete to
// be destroyed.
CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::GetValue(IDeSerialize& object) const
{
    return GetObjectValue(object);
}

bool CDataBuffer::SetValue(const ISerialize& object)
{
    auto items = std::make_unique<CMemDataObject>();
    object.Serialize(*items);
    m_Value.SetObject(std::move(items));
    return true;
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    const int typeCode = m_Value.GetTypeCode();
    bool written = stream.Write("type", typeCode);
    if (typeCode != TTypedValue<CMemDataObject>::ObjectValue)
        return stream.Write("value", m_Value.GetBytes(), m_Value.GetLength()) && written;
    const CMemDataObject* items = m_Value.GetObject();
    return items != nullptr && stream.Write("value", static_cast<const ISerialize&>(*items)) && written;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    // Starts from the current code, which Read leaves untouched when the item is missing.
    int typeCode = m_Value.GetTypeCode();
    const bool typeRead = stream.Read("type", typeCode);
    m_Value.Reset(typeCode);
    if (typeCode != TTypedValue<CMemDataObject>::ObjectValue)
    {
        void* bytes = nullptr;
        int length = 0;
        if (!stream.Read("value", bytes, length))
            return false;
        // AdoptBytes stands first so that the block Read handed over reaches it even when the type
        // was missing.
        return m_Value.AdoptBytes(bytes, length) && typeRead;
    }
    // Reading into a separate object keeps half-read items out of m_Value when the read fails.
    auto items = std::make_unique<CMemDataObject>();
    const bool itemsRead = stream.Read("value", static_cast<IDeSerialize&>(*items));
    if (itemsRead)
        m_Value.SetObject(std::move(items));
    return typeRead && itemsRead;
}

} // namespace Orvex::Serialization
