#pragma once

#include <cfloat>
#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

/// `x`, or 0 when `x` is zero or subnormal (its exponent field is 0). Filters
/// pass every output sample and every recursive state value through it, so a
/// signal decaying to silence ends at 0 instead of running on subnormal
/// numbers, which many processors handle far more slowly.
/// Thread: any. Real-time safe: yes.
inline float FlushSubnormal(float x)
{
    return std::fabs(x) < FLT_MIN ? 0.0f : x;
}

} // namespace Orvex::Audio::DSP::Algorithm
