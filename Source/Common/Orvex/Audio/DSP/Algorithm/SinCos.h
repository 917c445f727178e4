#pragma once

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orvex::Audio::DSP::Algorithm {

/// The sine and cosine of one angle.
struct SSinCos
{
    double sin = 0.0;
    double cos = 1.0;
};

namespace SinCosDetail {

/// Angles up to this size (2^19) in radians are reduced exactly enough for a result
/// within one unit in the last place; larger ones (and NaN) go to the library.
constexpr double FastRange = 524288.0;

/// The nearest whole multiple k of π/2 is found by adding 1.5 × 2^52, which
/// leaves k in the low bits of the sum; π/2 is split into two 33-bit parts and
/// the rest, so that k times either part is exact for |k| < 2^20.
constexpr double RoundingShift = 6755399441055744.0;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double HalfPiHigh = 0x1.921fb544p+0;
constexpr double HalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double HalfPiLow = 0x1.3198a2e037073p-69;

ORVEX_ALWAYS_INLINE std::uint64_t Bits(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

ORVEX_ALWAYS_INLINE double FromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

} // namespace SinCosDetail

/// sin w and cos w for |w| ≤ `SinCosDetail::FastRange`, within one unit in the
/// last place, with no branch, so that a loop of them runs in vector registers.
/// The angle is brought within ±π/4 of a multiple k of π/2, both functions are
/// summed there as Taylor series (the first terms left out are below 10^-19
/// for |r| ≤ π/4), and k picks which of them, with which sign, is the sine.
/// Outside that range the result means nothing.
/// Thread: any. Real-time safe: yes.
ORVEX_ALWAYS_INLINE SSinCos SinCosInRange(double w)
{
    using namespace SinCosDetail;
    const double shifted = w * TwoOverPi + RoundingShift;
    const double k = shifted - RoundingShift;
    const std::uint64_t quadrant = Bits(shifted);
    const double r = ((w - k * HalfPiHigh) - k * HalfPiMiddle) - k * HalfPiLow;
    const double z = r * r;
    // sin r = r + r z (−1/3! + z/5! − ...), cos r = 1 − z/2 + z² (1/4! − z/6! + ...).
    const double sinTail =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 +
                  z * (1.0 / 362880.0 +
                       z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0 +
                                                                               z * (1.0 / 355687428096000.0)))))));
    const double cosTail =
        1.0 / 24.0 +
        z * (-1.0 / 720.0 +
             z * (1.0 / 40320.0 + z * (-1.0 / 3628800.0 +
                                       z * (1.0 / 479001600.0 +
                                            z * (-1.0 / 87178291200.0 +
                                                 z * (1.0 / 20922789888000.0 + z * (-1.0 / 6402373705728000.0)))))));
    const double sine = r + r * z * sinTail;
    // 1 − z/2 is rounded once more: its rounding error is added back.
    const double halfZ = 0.5 * z;
    const double lead = 1.0 - halfZ;
    const double cosine = lead + (((1.0 - lead) - halfZ) + z * z * cosTail);
    // Odd k swaps the two; k = 2, 3 (mod 4) turns the sine's sign, k = 1, 2 the cosine's.
    const std::uint64_t swap = 0 - (quadrant & 1u);
    const std::uint64_t signBit = std::uint64_t{1} << 63;
    const std::uint64_t sineBits = (Bits(sine) & ~swap) | (Bits(cosine) & swap);
    const std::uint64_t cosineBits = (Bits(cosine) & ~swap) | (Bits(sine) & swap);
    SSinCos result;
    result.sin = FromBits(sineBits ^ ((quadrant << 62) & signBit));
    result.cos = FromBits(cosineBits ^ (((quadrant + 1u) << 62) & signBit));
    return result;
}

/// sin w and cos w for any w: `SinCosInRange` where it holds, the library
/// beyond.
/// Thread: any. Real-time safe: yes.
inline SSinCos SinCos(double w)
{
    if (!(std::fabs(w) <= SinCosDetail::FastRange))
        return SSinCos{std::sin(w), std::cos(w)};
    return SinCosInRange(w);
}

/// `SinCos` of the angles w[0 .. count), into sines[] and cosines[]; the same
/// bits as one call per angle. Nothing happens for a count of 0 or less.
/// Thread: any. Real-time safe: yes.
void SinCos(const float* w, int count, double* sines, double* cosines);

} // namespace Orvex::Audio::DSP::Algorithm
