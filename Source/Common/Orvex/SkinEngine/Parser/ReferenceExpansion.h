#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <cstddef>

namespace Orvex::SkinEngine {

/// Sets into `target` every attribute of `source`, each "$name$" reference to
/// a name of `references` replaced by its value (Containers::ExpandReferences);
/// `target` may be `source` itself, which then changes only where a reference
/// was replaced.
/// Returns the length of the longest value set, in characters.
/// Thread: one at a time per set. Real-time safe: no (allocates).
std::size_t ExpandReferencesInto(const Containers::IConstNamedAttributes& source,
                                 const Containers::IConstNamedAttributes& references,
                                 Containers::INamedAttributes& target);
/// The same from a `CNamedAttributes`, walked without iterator objects.
std::size_t ExpandReferencesInto(const Containers::CNamedAttributes& source,
                                 const Containers::IConstNamedAttributes& references,
                                 Containers::INamedAttributes& target);

} // namespace Orvex::SkinEngine
