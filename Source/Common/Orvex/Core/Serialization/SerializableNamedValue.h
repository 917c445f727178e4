#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Serialization/StreamItem.h"

#include <type_traits>

namespace Orvex::Serialization {

/// A name and a plain value, written as the items "name" (text) and "value" (an
/// int, a float, or a text when T is `char*`). Lists of these carry the values
/// of a saved model state.
///
/// Copying copies the name and the value. A default pair has an empty name, an
/// empty text or a zero number.
/// Thread: one at a time. Real-time safe: no (allocates).
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
public:
    /// The stored value: the pair keeps its own copy of a text.
    using Value = std::conditional_t<std::is_same_v<T, char*>, Core::CCharString, T>;

    TSerializableNamedValue() = default;
    TSerializableNamedValue(const char* name, const Value& value) : m_Name(name), m_Value(value) {}
    TSerializableNamedValue(const TSerializableNamedValue&) = default;
    TSerializableNamedValue& operator=(const TSerializableNamedValue&) = default;

    const char* GetName() const { return m_Name.GetString(); }
    void SetName(const char* name) { m_Name = name; }
    const Value& GetValue() const { return m_Value; }
    void SetValue(const Value& value)
    {
        m_Value = value;
        m_HasValue = true;
    }
    /// False when the last read found a number item whose text is no number:
    /// the value then says nothing, and whoever applies the pair leaves its
    /// target as it was.
    bool HasValue() const { return m_HasValue; }

    /// Writes "name" then "value"; true when both were written.
    bool Serialize(IWriteDataStream& stream) const override
    {
        CItemWriter write(stream);
        write.Count(WriteItem(stream, "name", m_Name));
        write.Count(WriteItem(stream, "value", m_Value));
        return write.AllWritten();
    }

    /// Reads "name" then "value"; each member changes only when its own item was
    /// read. True when both were read; a number item whose text is no number
    /// counts as read, without a value (`HasValue`).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool read = ReadItem(stream, "name", m_Name);
        if constexpr (std::is_arithmetic_v<Value>)
        {
            m_HasValue = ReadParsedNumber(stream, "value", m_Value);
            read = (m_HasValue || HasTextItem(stream, "value")) && read;
        }
        else
            read = ReadItem(stream, "value", m_Value) && read;
        return read;
    }

private:
    Core::CCharString m_Name;
    Value m_Value{};
    bool m_HasValue = true;
};

} // namespace Orvex::Serialization
