/*
 * Moves a set of named attributes to and from a stream as numbered text pairs. Writing walks the
 * names and the values in step, so the two iterators must yield their entries in matching order.
 * Reading asks for the same numbers, gathers the pairs locally and touches the target only after
 * the last one.
 */
#include "Orvex/Core/Serialization/NamedAttributesSerializer.h"

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/SerializableNamedValue.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Utilities/ToString.h"

#include <memory>

namespace Orvex::Serialization {

namespace {

using CNamedText = TSerializableNamedValue<char*>;
using CTextIterator = Containers::IConstValueIterator<const char*>;

} // namespace

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    std::unique_ptr<CTextIterator> names(m_Attributes.CreateNamesIterator());
    std::unique_ptr<CTextIterator> values(m_Attributes.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return false;

    // The count is written ahead of the pairs, so a first pass over the names finds it; Begin then
    // restarts the iterator.
    int count = 0;
    for (names->Begin(); !names->IsEnd(); names->Next())
        ++count;
    CItemWriter write(stream);
    write("count", count);

    Core::CCharString key;
    int index = 0;
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        const CNamedText pair(names->GetValue(), Core::CCharString(values->GetValue()));
        CoreUtilities::ToString<int>(index++, key);
        write(key.GetString(), pair);
    }
    return write.AllWritten();
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    int count = 0;
    if (!ReadCount(stream, "count", count) || count < 0)
        return false;

    // Read into a set of our own, so that a broken stream changes nothing; the
    // first missing pair ends the loop, which bounds it by what is present
    // whatever the count claims.
    Containers::CNamedAttributes pairs;
    Core::CCharString key;
    // With a count of 3 and only "0" and "1" present, the read at index 2 returns false.
    for (int index = 0; index < count; ++index)
    {
        CNamedText pair;
        CoreUtilities::ToString<int>(index, key);
        if (!stream.Read(key.GetString(), pair))
            return false;
        pairs.SetValue(pair.GetName(), pair.GetValue().GetString());
    }
    // A count of 0 also gets here, with no pairs, and leaves the target empty.
    m_Attributes.Clear();
    m_Attributes.CopyFrom(pairs);
    return true;
}

} // namespace Orvex::Serialization
