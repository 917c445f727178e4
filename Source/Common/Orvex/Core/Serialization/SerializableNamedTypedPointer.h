#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"

namespace Orvex::Serialization {

/// A name and a polymorphic object of interface I: the items "name" (text) and
/// "value" (the object with its type identifier, as `CTypeSerializer` writes it).
///
/// Ownership: the pair's user owns the object and deletes the last one held; the
/// pair's destructor and copies leave it alone (copies share the pointer). Each
/// `DeSerialize` deletes the object held before it reads a new one.
/// Thread: one at a time. Real-time safe: no (allocates).
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    TSerializableNamedTypedPointer() = default;
    TSerializableNamedTypedPointer(const char* name, I* value) : m_Name(name), m_Value(value) {}
    TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = default;
    TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = default;

    const char* GetName() const { return m_Name.GetString(); }
    void SetName(const char* name) { m_Name = name; }
    I* GetValue() const { return m_Value; }
    /// Ownership: the object held before is not deleted.
    void SetValue(I* value) { m_Value = value; }

    /// Writes "name" then "value" (a null object as "isNull" true); true when
    /// both were written.
    bool Serialize(IWriteDataStream& stream) const override
    {
        CItemWriter write(stream);
        write.Count(WriteItem(stream, "name", m_Name));
        write("value", CTypeSerializer(m_Value));
        return write.AllWritten();
    }

    /// Deletes the object held, reads "name" (adopted when read) and "value";
    /// holds the object created, null when none. True only when both were read
    /// and an object is held.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        delete m_Value;
        m_Value = nullptr;
        const bool nameRead = ReadItem(stream, "name", m_Name);
        TRuntimeDeSerializer<I> reader;
        const bool valueRead = stream.Read("value", reader);
        m_Value = reader.GetObject();
        return nameRead && valueRead && m_Value != nullptr;
    }

private:
    Core::CCharString m_Name;
    I* m_Value = nullptr;
};

/// A list reader drops an element that failed to read: the object it may hold
/// has no other owner.
template <class I>
void DiscardElement(TSerializableNamedTypedPointer<I>& element)
{
    delete element.GetValue();
    element.SetValue(nullptr);
}

} // namespace Orvex::Serialization
