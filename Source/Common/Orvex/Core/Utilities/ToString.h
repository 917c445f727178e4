#pragma once

#include "Orvex/Core/CharString.h"

#include <charconv>

namespace Orvex::CoreUtilities {

/// Writes the text form of `value` into `out` (with `Assign` and `allowShrink`).
/// Only the forms defined below exist.
/// Thread: one at a time per `out`. Real-time safe: no (allocates).
template <class T>
void ToString(T value, Core::CCharString& out, bool allowShrink = true);

/// Decimal, a minus sign for negatives, no grouping, whatever the locale: the
/// numbered keys of serialized lists ("0", "1", ... "10") are made with it.
template <>
inline void ToString<int>(int value, Core::CCharString& out, bool allowShrink)
{
    char text[16];
    const std::to_chars_result result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    out.Assign(text, allowShrink);
}

} // namespace Orvex::CoreUtilities
