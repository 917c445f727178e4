#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/RGBColor.h"

#include <string>

namespace Orvex::Containers {

// Typed readers of attribute values, and the expansion of variable references
// inside values. Each reader looks the name up with GetValue.
// Thread: one at a time per attribute set. Real-time safe: no.

/// The value as a decimal integer (leading white space skipped, trailing
/// characters ignored: "12px" is 12); `defaultValue` when the name is absent or
/// the value does not start with a number.
int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);

/// The value as a floating-point number narrowed to float, saturated to the
/// finite float range; `defaultValue` when the name is absent or the value does
/// not start with a number that has a digit ("nan" and "inf" have none).
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);

/// A value made of "#" and 1 to 6 hexadecimal digits is read as a number: bits
/// 16 to 23 are red, 8 to 15 green, 0 to 7 blue ("#FF8000" is orange, "#FFF" is
/// red 0, green 15, blue 255). `defaultValue` when the name is absent or the
/// value is anything else.
Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                  Core::CRGBColor defaultValue);

/// The value appended to `baseFolder` as a path component, normalised (a value
/// "/abs/x.png" therefore stays inside the base folder); null when the name is
/// absent. Ownership: the caller frees the returned array with delete[].
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

/// True when the name is present and its value equals `text` exactly.
bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text);

/// Replaces each reference, a name between two `delimiter` characters, by the
/// value of that name in `variables`. A delimiter that closes a replaced
/// reference opens nothing; one that closes an unknown name opens the next
/// candidate. With "$", a = 1 and b = 2: "x$a$y" gives "x1y", "$a$b$" gives
/// "1b$", "cost $5 and $a$" gives "cost $5 and 1". True when the text changed;
/// otherwise the text is left as it was.
bool ExpandReferences(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter);

/// The same expansion of `text` written into `expanded`, whose room is
/// reused from call to call: true when a reference was replaced, `expanded`
/// then holding the result; false leaves `expanded` as it was. `text` may not
/// point into `expanded`.
bool ExpandReferences(const IConstNamedAttributes& variables, const char* text, char delimiter,
                      std::string& expanded);

/// ExpandReferences on every value of `attributes`; changed values are stored
/// back under their names. True when at least one value changed.
bool ExpandAttributeReferences(const IConstNamedAttributes& variables, INamedAttributes& attributes, char delimiter);

} // namespace Orvex::Containers
