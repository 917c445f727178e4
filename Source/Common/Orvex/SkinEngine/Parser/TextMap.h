#pragma once

#include "Orvex/Core/Utilities/CharStringHash.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Orvex::SkinEngine {

/// A hash table keyed by names (exact byte comparison), hashed as every
/// string-keyed table of the program. The keys are `std::string`s: a lookup
/// builds its key from a C string for every element the parser reads, and
/// element names are short enough to stay inside the key without an
/// allocation.
struct CTextKeyHash
{
    std::size_t operator()(const std::string& key) const { return CoreUtilities::HashText(key.c_str()); }
};

template <class V>
using TTextMap = std::unordered_map<std::string, V, CTextKeyHash>;

} // namespace Orvex::SkinEngine
