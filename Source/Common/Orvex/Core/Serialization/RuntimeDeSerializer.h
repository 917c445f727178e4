#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"

namespace Orvex::Serialization {

/// Reads one polymorphic member written by `CTypeSerializer`: creates the object
/// of interface I named by "type" through the object registry and lets it read
/// "content". I declares its `InterfaceId` (the registry's convention).
///
/// Ownership: the object created belongs to the caller, who takes it with
/// `GetObject`; the deserializer never deletes it, also not when it reads again
/// or is destroyed. Copies share the pointer.
/// Thread: one at a time. Real-time safe: no (allocates).
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    TRuntimeDeSerializer() = default;
    TRuntimeDeSerializer(const TRuntimeDeSerializer&) = default;
    TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer&) = default;

    /// The object of the last read, null when none (nothing read, a null member
    /// or a failed read).
    I* GetObject() const { return m_Object; }

    /// True with an object, or with none for a member written as null. False
    /// when "isNull" or "type" is missing, when no factory makes the type for I,
    /// or when the content fails to read; no object is then held or leaked.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_Object = nullptr;
        bool isNull = false;
        if (!stream.Read("isNull", isNull))
            return false;
        if (isNull)
            return true;
        Core::CCharString typeId;
        if (!ReadItem(stream, "type", typeId))
            return false;
        I* object = static_cast<I*>(Runtime::CreateObject(typeId.GetString(), I::InterfaceId));
        if (object == nullptr)
            return false;
        if (!stream.Read("content", static_cast<IDeSerialize&>(*object)))
        {
            delete object;
            return false;
        }
        m_Object = object;
        return true;
    }

private:
    I* m_Object = nullptr;
};

} // namespace Orvex::Serialization
