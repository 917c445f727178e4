#pragma once

#include <cfloat>
#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

/// Whether any of the `count` samples from `samples` is infinite or not a
/// number; false for a count of 0 or less. A block of finite audio costs a
/// small fraction of a nanosecond a sample.
/// Thread: any. Real-time safe: yes.
bool HoldsNonFinite(const float* samples, int count);

/// `x`, or 0 (silence) when it is infinite or not a number.
/// Thread: any. Real-time safe: yes.
inline float FiniteOrSilence(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

/// Whether a double state `value` is a number within the float range: a state
/// beyond it only gives infinite samples (or came from one).
/// Thread: any. Real-time safe: yes.
inline bool FitsAFloat(double value)
{
    return std::fabs(value) <= static_cast<double>(FLT_MAX);
}

} // namespace Orvex::Audio::DSP::Algorithm
