#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cstdint>
#include <cstring>

namespace Orvex::Audio::DSP::Algorithm {

ORVEX_VECTOR_KERNEL bool HoldsNonFinite(const float* samples, int count)
{
    // A float is infinite or not a number exactly when its exponent field is
    // all ones; adding one to the field then carries into the sign bit, and
    // only then. Gathering every sum with OR leaves one test for the end, in a
    // loop without branches that runs in vector registers.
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

} // namespace Orvex::Audio::DSP::Algorithm
