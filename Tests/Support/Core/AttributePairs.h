#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <map>
#include <string>

namespace Orvex::Containers::Testing {

/// The pairs of a set, walking its names and values iterators in step.
std::map<std::string, std::string> Pairs(const IConstNamedAttributes& attributes);

} // namespace Orvex::Containers::Testing
