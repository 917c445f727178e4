#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"

namespace Orvex::Serialization {

/// A name and an existing object of class T that writes and reads its own items:
/// the items "name" (text) and "value" (object).
///
/// Ownership: the object is borrowed and must outlive the pair; the pair never
/// creates or deletes it. Copying copies the name and the pointer.
/// Thread: one at a time. Real-time safe: no (allocates).
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer(const char* name, T* object) : m_Name(name), m_Object(object) {}
    TSerializableNamedPointer(const TSerializableNamedPointer&) = default;
    TSerializableNamedPointer& operator=(const TSerializableNamedPointer&) = default;

    const char* GetName() const { return m_Name.GetString(); }
    T* GetObject() const { return m_Object; }

    /// Writes "name" then "value"; true when both were written (false without an
    /// object, whose item is then not written).
    bool Serialize(IWriteDataStream& stream) const override
    {
        CItemWriter write(stream);
        write.Count(WriteItem(stream, "name", m_Name));
        write.Count(m_Object != nullptr && WriteItem(stream, "value", *m_Object));
        return write.AllWritten();
    }

    /// Reads "name" (adopted when read) and "value" into the object; true when
    /// both were read.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool read = ReadItem(stream, "name", m_Name);
        read = m_Object != nullptr && ReadItem(stream, "value", *m_Object) && read;
        return read;
    }

private:
    Core::CCharString m_Name;
    T* m_Object;
};

} // namespace Orvex::Serialization
