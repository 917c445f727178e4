#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <initializer_list>
#include <utility>

namespace Orvex::SkinEngine::Testing {

/// The attributes of an element as a skin file writes them: names and values.
using CAttributePairs = std::initializer_list<std::pair<const char*, const char*>>;

/// The attribute set of `pairs`.
inline Containers::CNamedAttributes Attributes(CAttributePairs pairs)
{
    Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetValue(pair.first, pair.second);
    return attributes;
}

} // namespace Orvex::SkinEngine::Testing
