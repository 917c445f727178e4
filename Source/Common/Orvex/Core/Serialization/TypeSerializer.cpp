/*
 * Writes a polymorphic object as a null flag, its type identifier and its content, stopping at the
 * first write that fails.
 */
#include "Orvex/Core/Serialization/TypeSerializer.h"

namespace Orvex::Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    const bool isNull = m_Object == nullptr;
    if (!stream.Write("isNull", isNull))
        return false;
    // The flag alone describes a null object.
    if (isNull)
        return true;
    const char* typeId = m_Object->GetTypeId();
    if (typeId == nullptr)
        return true;
    if (!stream.Write("type", typeId))
        return false;
    return stream.Write("content", static_cast<const ISerialize&>(*m_Object));
}

} // namespace Orvex::Serialization
