/*
 * Copies attributes from one set to another, or rewrites one set in place, while replacing
 * references in their values. Both public overloads share one template, which differs for them in
 * how the source is walked, and report the longest resulting value so that callers can enforce a
 * limit.
 */
#include "Orvex/SkinEngine/Parser/ReferenceExpansion.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Orvex::SkinEngine {

namespace {

constexpr char ReferenceDelimiter = '$';

template <class Source>
std::size_t ExpandInto(const Source& source, const Containers::IConstNamedAttributes& references,
                       Containers::INamedAttributes& target)
{
    // Compares addresses, so expansion in place is recognised when the caller passes the same
    // object twice.
    const bool inPlace = &source == &target;
    std::size_t longest = 0;
    // One string for every expanded value, its room reused.
    std::string expanded;
    // Setting a present name keeps the walk over the set valid.
    Containers::ForEachAttribute(source, [&](const char* name, const char* value) {
        if (Containers::ExpandReferences(references, value, ReferenceDelimiter, expanded))
        {
            longest = std::max(longest, expanded.size());
            target.SetValue(name, expanded.c_str());
            return;
        }
        // A value without a replaced reference still counts towards the longest, and is written
        // only when the target is another set.
        longest = std::max(longest, std::strlen(value));
        if (!inPlace)
            target.SetValue(name, value);
    });
    return longest;
}

} // namespace

std::size_t ExpandReferencesInto(const Containers::IConstNamedAttributes& source,
                                 const Containers::IConstNamedAttributes& references,
                                 Containers::INamedAttributes& target)
{
    return ExpandInto(source, references, target);
}

std::size_t ExpandReferencesInto(const Containers::CNamedAttributes& source,
                                 const Containers::IConstNamedAttributes& references,
                                 Containers::INamedAttributes& target)
{
    return ExpandInto(source, references, target);
}

} // namespace Orvex::SkinEngine
