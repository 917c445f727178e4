/*
 * Maps parameter values linearly onto the signed 32-bit control range and back, in double
 * precision because a float cannot hold every 32-bit integer.
 */
#include "OrvexExt/RTASPlugin/ControlValue.h"

#include <cmath>

namespace OrvexExt::RTASPlugin {

namespace {

constexpr double ControlSpan = 4294967295.0;
constexpr double ControlOffset = 2147483648.0;
constexpr std::int32_t ControlMinimum = INT32_MIN;
constexpr std::int32_t ControlMaximum = INT32_MAX;

} // namespace

std::int32_t ToControl(float value, float min, float max)
{
    const double low = min;
    const double high = max;
    if (std::isnan(value) || !std::isfinite(low) || !std::isfinite(high))
        return ControlMinimum;
    double clamped = value;
    // The second branch serves an inverted range: with min 10 and max 0, a value of 12 is held to
    // 10, the fraction is 0 and the result the bottom.
    if (high > low)
        clamped = std::fmax(std::fmin(clamped, high), low);
    else
        clamped = std::fmin(std::fmax(clamped, high), low);
    const double fraction = (clamped - low) / (high - low);
    // A range without width divides 0 by 0: the bottom, never a NaN converted
    // to an integer.
    if (!(fraction > 0.0))
        return ControlMinimum;
    if (!(fraction < 1.0))
        return ControlMaximum;
    // Over 0 to 1, the value 0.5 gives floor(2147483647.5 - 2147483648 + 0.5) = 0.
    return static_cast<std::int32_t>(std::floor(ControlSpan * fraction - ControlOffset + 0.5));
}

double FromControl(std::int32_t control, float min, float max)
{
    const double low = min;
    const double high = max;
    return low + (high - low) * (static_cast<double>(control) + ControlOffset) / ControlSpan;
}

} // namespace OrvexExt::RTASPlugin
