#pragma once

#include <cstdint>

namespace OrvexExt::RTASPlugin {

// The host's control values: signed 32-bit integers that span a parameter's
// whole range linearly, the minimum at -2^31 and the maximum at 2^31 - 1 (the
// middle of the range at 0). Every host control and parameter adapter converts
// with these two functions.
// Thread: any. Real-time safe: yes.
// Units: parameter values in the parameter's own units.

/// The control value of parameter value `value` over `min` to `max`. The value
/// is first taken into the range (whichever end is larger), so a value outside
/// it gives the nearer end, and `min` keeps mapping to -2^31 even when it is
/// above `max`. A range without width (min = max), a range or value that is not
/// a finite number gives the bottom, -2^31.
std::int32_t ToControl(float value, float min, float max);

/// The parameter value of control value `control` over `min` to `max`, in
/// double precision and without limiting: min + (max - min) x (control + 2^31)
/// / (2^32 - 1).
double FromControl(std::int32_t control, float min, float max);

} // namespace OrvexExt::RTASPlugin
