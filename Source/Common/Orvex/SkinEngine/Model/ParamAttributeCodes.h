#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

namespace Orvex::SkinEngine {

// The words of skin and model elements that stand for codes of the data
// model, compared whole and case-sensitively; any other word, and a missing
// attribute, gives the default code. Neither function logs or changes the
// attributes.
// Thread: any. Real-time safe: yes.

/// The parameter type of the attribute `name`: "boolean" 0 (on/off),
/// "integer" and "enumeration" 1, anything else 2 (continuous).
int ParseParamType(const Containers::IConstNamedAttributes& attributes, const char* name);

/// The response-curve code of the attribute `name`: "log3" 0, "log2" 1,
/// "log1" 2, "square_root" 4, "log" 5, "exp" 7, "square" 8, "exp1" 10,
/// "exp2" 11, "exp3" 12, anything else 6 (linear).
int ParseResponseCurve(const Containers::IConstNamedAttributes& attributes, const char* name);

} // namespace Orvex::SkinEngine
