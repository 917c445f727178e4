#pragma once

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"

namespace Orvex::Serialization {

/// Writes one polymorphic member so that `TRuntimeDeSerializer` can create it
/// again: bool "isNull", then for an object the text "type" (its type
/// identifier) and the object "content" (its own items).
///
/// A null member writes only "isNull" true; a member without type identifier
/// writes only "isNull" false (and cannot be read back).
/// Ownership: the member is borrowed for the duration of the view.
/// Thread: one at a time. Real-time safe: no (allocates).
class CTypeSerializer : public virtual ISerialize
{
public:
    CTypeSerializer(const ITypeSerializable* object = nullptr) : m_Object(object) {}
    CTypeSerializer(const CTypeSerializer&) = default;
    CTypeSerializer& operator=(const CTypeSerializer&) = default;

    const ITypeSerializable* GetObject() const { return m_Object; }

    /// False as soon as one write fails (nothing after it is written).
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const ITypeSerializable* m_Object;
};

} // namespace Orvex::Serialization
