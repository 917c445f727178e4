#pragma once

#include <limits>

namespace Orvex::Math::Testing {

/// The values past the finite floats that the functions take and give.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace Orvex::Math::Testing
