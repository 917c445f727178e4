#include "Orvex/Audio/DSP/Algorithm/SinCos.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

namespace Orvex::Audio::DSP::Algorithm {

ORVEX_VECTOR_KERNEL void SinCos(const float* w, int count, double* sines, double* cosines)
{
    // The range test runs on the bit patterns, where it takes vector registers
    // too; NaN lies above every finite pattern.
    constexpr std::uint32_t MagnitudeMask = 0x7fffffffu;
    // FastRange, 2^19, as a float: biased exponent 146, no fraction.
    constexpr std::uint32_t FastRangeBits = 0x49000000u;
    std::uint32_t outside = 0;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &w[i], sizeof bits);
        outside |= static_cast<std::uint32_t>((bits & MagnitudeMask) > FastRangeBits);
    }
    if (outside == 0)
    {
        for (int i = 0; i < count; ++i)
        {
            const SSinCos angle = SinCosInRange(w[i]);
            sines[i] = angle.sin;
            cosines[i] = angle.cos;
        }
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const SSinCos angle = SinCos(w[i]);
        sines[i] = angle.sin;
        cosines[i] = angle.cos;
    }
}

} // namespace Orvex::Audio::DSP::Algorithm
