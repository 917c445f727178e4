/*
 * Writes the attributes of one set into another with the references in their values expanded from
 * a third set, and returns the length of the longest resulting value, without the terminator.
 * Names and values are walked by two iterators in step. Source and target may be the same set;
 * then only expanded values are written back.
 */
#include "Orvex/SkinEngine/ReferenceExpansion.h"

#include "Orvex/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/CharString.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

namespace {

constexpr char ReferenceDelimiter = '$';

} // namespace

std::size_t ExpandReferencesInto(const Containers::IConstNamedAttributes& source,
                                 const Containers::IConstNamedAttributes& references,
                                 Containers::INamedAttributes& target)
{
    const bool inPlace = &source == static_cast<const Containers::IConstNamedAttributes*>(&target);
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(source.CreateNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(source.CreateValuesIterator());
    std::size_t longest = 0;
    Core::CCharString expanded;
    // Setting a present name keeps the iterators of the set valid.
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        const char* value = values->GetValue();
        const char* opening = std::strchr(value, ReferenceDelimiter);
        // A reference needs two delimiters: "$a$" goes on to the expansion, "a$b" is kept as it
        // stands without a string copy.
        if (opening != nullptr && std::strchr(opening + 1, ReferenceDelimiter) != nullptr)
        {
            expanded = value;
            if (Containers::ExpandReferences(references, expanded, ReferenceDelimiter))
            {
                longest = std::max(longest, static_cast<std::size_t>(expanded.GetLength()));
                target.SetValue(names->GetValue(), expanded);
                continue;
            }
        }
        longest = std::max(longest, std::strlen(value));
        // In place the set already holds this name and value; only a separate target needs the
        // unexpanded value written.
        if (!inPlace)
            target.SetValue(names->GetValue(), value);
    }
    return longest;
}

} // namespace Orvex::SkinEngine
