#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Utilities/ToString.h"

#include <type_traits>

namespace Orvex::Serialization {

// How the generic serializers move one member through a stream, chosen by the
// member's type: a number as an item of its own kind, a `Core::CCharString` as a
// text item, a serializable object as an object item.
// Thread: one at a time. Real-time safe: no (allocates).

/// Writes `value` under `name`; a string is written as its text ("" when empty,
/// never null).
template <class V>
bool WriteItem(IWriteDataStream& stream, const char* name, const V& value)
{
    if constexpr (std::is_same_v<V, Core::CCharString>)
        return stream.Write(name, value.GetString());
    else if constexpr (std::is_base_of_v<ISerialize, V>)
        return stream.Write(name, static_cast<const ISerialize&>(value));
    else
        return stream.Write(name, value);
}

/// Reads the item `name` into `value`. A string adopts the text read (a null text
/// empties it); on failure `value` keeps what it held.
template <class V>
bool ReadItem(const IReadDataStream& stream, const char* name, V& value)
{
    if constexpr (std::is_same_v<V, Core::CCharString>)
    {
        char* text = nullptr;
        if (!stream.Read(name, text))
            return false;
        value.Attach(text);
        return true;
    }
    else if constexpr (std::is_base_of_v<IDeSerialize, V>)
        return stream.Read(name, static_cast<IDeSerialize&>(value));
    else
        return stream.Read(name, value);
}

/// Reads the number item `name` into `value` only when its text is a number:
/// an XML stream reads a number whose text does not parse with success,
/// leaving the value as it was, which two reads from different values tell.
/// False, with `value` untouched, when the item is missing or holds no number.
template <class N>
bool ReadParsedNumber(const IReadDataStream& stream, const char* name, N& value)
{
    static_assert(std::is_arithmetic_v<N>, "only numbers are parsed");
    N read = 0;
    N again = 1;
    if (!stream.Read(name, read) || !stream.Read(name, again))
        return false;
    // A text "nan" reads as a NaN both times.
    const bool same = read == again || (read != read && again != again);
    if (!same)
        return false;
    value = read;
    return true;
}

/// True when the stream holds an item `name` with a text, whether or not that
/// text is a number.
inline bool HasTextItem(const IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    const bool found = stream.Read(name, text);
    delete[] text;
    return found;
}

/// Reads the count item `name` of a list into `count`: false, with `count`
/// untouched, when the item is missing or holds no number. A count sizes what
/// is read after it, so it is one item that must be a number.
inline bool ReadCount(const IReadDataStream& stream, const char* name, int& count)
{
    return ReadParsedNumber(stream, name, count);
}

/// Tells whether an object item is present: a stream calls `DeSerialize` only
/// for an item that exists. Thread: one at a time. Real-time safe: yes.
class CItemProbe final : public virtual IDeSerialize
{
public:
    bool DeSerialize(const IReadDataStream&) override
    {
        m_Found = true;
        return true;
    }

    bool IsFound() const { return m_Found; }

private:
    bool m_Found = false;
};

/// True when the stream holds an item `name` that a V could be read from,
/// without changing any member: numbers are read into a scratch value, objects
/// are only probed (their content is not read).
template <class V>
bool HasItem(const IReadDataStream& stream, const char* name)
{
    if constexpr (std::is_arithmetic_v<V>)
    {
        V scratch{};
        return stream.Read(name, scratch);
    }
    else
    {
        static_assert(std::is_base_of_v<IDeSerialize, V>, "elements are numbers or serializable objects");
        CItemProbe probe;
        stream.Read(name, probe);
        return probe.IsFound();
    }
}

/// `base` followed by `index` in decimal ("item" and 3 give "item3"): the name of
/// element `index` of a vector or list written under `base`.
inline Core::CCharString MakeIndexedItemName(const char* base, int index)
{
    Core::CCharString number;
    CoreUtilities::ToString<int>(index, number);
    Core::CCharString name(base);
    name.AppendString(number);
    return name;
}

/// `base` followed by "Count": the count item of a vector or list.
inline Core::CCharString MakeCountItemName(const char* base)
{
    Core::CCharString name(base);
    name.Append("Count");
    return name;
}

} // namespace Orvex::Serialization
