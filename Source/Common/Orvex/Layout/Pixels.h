#pragma once

#include <climits>
#include <cmath>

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

/// `length` × `fraction` in single precision, as whole pixels (ToPixels).
inline int ScaleLength(int length, float fraction)
{
    return ToPixels(static_cast<double>(static_cast<float>(length) * fraction));
}

} // namespace Orvex::Layout
