#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Orvex::Layout {

/// `value` truncated toward zero and held to the int range; a NaN gives 0.
/// Skins set the fractions and weights the layout multiplies by: an absurd one
/// must not overflow the conversion. Thread: any. Real-time safe: yes.
inline int ToPixels(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

/// The farthest, in pixels, the layout measures or places anything, either
/// way from 0: the largest window a skin may ask for. Margins, spacings,
/// offsets and sizes come from skins and published parameters, so the layout
/// adds them up in 64 bits and holds each result to this.
constexpr int MaxLayoutPixels = 16384;

/// `value` held to -MaxLayoutPixels ... MaxLayoutPixels.
/// Thread: any. Real-time safe: yes.
inline int ClampLayoutPixels(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -MaxLayoutPixels, MaxLayoutPixels));
}

/// `length` × `fraction` in single precision, as whole pixels (ToPixels)
/// held to the layout's limit (ClampLayoutPixels).
inline int ScaleLength(int length, float fraction)
{
    return ClampLayoutPixels(ToPixels(static_cast<double>(static_cast<float>(length) * fraction)));
}

} // namespace Orvex::Layout
