#pragma once

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cfloat>

namespace Orvex::Audio::DSP::Algorithm {

/// `x`, or 0 when `x` is zero or subnormal (its exponent field is 0). Filters
/// pass every output sample and every recursive state value through it, so a
/// signal decaying to silence ends at 0 instead of running on subnormal
/// numbers, which many processors handle far more slowly.
/// Always inline and calling nothing, so that it also melts into the vector
/// kernels, which are built with options of their own (and would call an
/// ordinary inline function such as `std::fabs` instead).
/// Thread: any. Real-time safe: yes.
ORVEX_ALWAYS_INLINE float FlushSubnormal(float x)
{
    return x < FLT_MIN && x > -FLT_MIN ? 0.0f : x;
}

} // namespace Orvex::Audio::DSP::Algorithm
