#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orvex::Audio::DSP::Algorithm {

/// Whether any of the `count` samples from `samples` is infinite or not a
/// number; false for a count of 0 or less.
/// Thread: any. Real-time safe: yes.
inline bool HoldsNonFinite(const float* samples, int count)
{
    // A float is infinite or not a number exactly when its exponent field is
    // all ones; adding one to the field then carries into the sign bit, and
    // only then. Gathering every sum with OR leaves one test for the end, in a
    // loop without branches that the compiler runs in vector registers, so a
    // block of finite audio costs a fraction of a nanosecond a sample.
    constexpr std::uint32_t ExponentField = 0x7f800000u;
    constexpr std::uint32_t ExponentOne = 0x00800000u;
    constexpr std::uint32_t SignBit = 0x80000000u;
    std::uint32_t carries = 0;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        carries |= (bits & ExponentField) + ExponentOne;
    }
    return (carries & SignBit) != 0;
}

/// `x`, or 0 (silence) when it is infinite or not a number.
/// Thread: any. Real-time safe: yes.
inline float FiniteOrSilence(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

} // namespace Orvex::Audio::DSP::Algorithm
