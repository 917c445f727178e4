#pragma once

#include <limits>

namespace Orvex::Tests {

/// The samples that are not finite numbers: not a number (also with the sign
/// bit set, as arithmetic can leave one) and both infinities.
inline const float NonFiniteSamples[] = {
    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::quiet_NaN()};

} // namespace Orvex::Tests
