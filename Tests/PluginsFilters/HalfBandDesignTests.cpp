#include "PluginsFilters/HalfBandDesign.h"

#include "PluginsFilters/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>

namespace PluginsFilters {
namespace {

using CComplex = std::complex<double>;
using Tests::Pi;
using Tests::ToDecibels;

/// The magnitude of the design's half-band low-pass at w radians per sample of
/// the rate it runs at: H(z) = (A(z^2) + z^-1 B(z^2)) / 2, each branch a
/// cascade of all-pass stages (a + z^-2) / (1 + a z^-2).
double Magnitude(const SHalfBandDesign& design, double w)
{
    const CComplex z2 = std::polar(1.0, -2.0 * w);
    CComplex a = 1.0;
    CComplex b = 1.0;
    for (int k = 0; k < design.stageCount; ++k)
    {
        a *= (design.branchA[k] + z2) / (1.0 + design.branchA[k] * z2);
        b *= (design.branchB[k] + z2) / (1.0 + design.branchB[k] * z2);
    }
    return std::abs((a + std::polar(1.0, -w) * b) * 0.5);
}

/// What each design promises: flat up to the passband edge (a fraction of the
/// Nyquist frequency of the rate the filter runs at) within the ripple, and the
/// attenuation from the mirrored edge up to the Nyquist frequency. A half-band
/// filter is symmetric about half the Nyquist frequency, so the stopband
/// starts at 1 - edge. The figures are the designs' own, rounded toward what
/// they must at least reach; the gentle variants give up transition width for
/// rejection.
struct SPromise
{
    int code;
    bool steep;
    double passbandEdge;
    double maxRippleDb;
    double minAttenuationDb;
};

const SPromise Promises[] = {
    {1, false, 0.40, 1.1e-3, 36.0}, {2, false, 0.40, 1e-6, 68.0}, {3, false, 0.45, 1e-7, 80.0},
    {4, false, 0.45, 1e-9, 106.0},  {5, false, 0.45, 1e-8, 96.0}, {6, false, 0.45, 1e-9, 159.0},
    {2, true, 0.45, 2e-5, 53.0},    {3, true, 0.49, 4e-5, 51.0},  {4, true, 0.49, 1e-6, 69.0},
    {5, true, 0.49, 1e-8, 86.0},    {6, true, 0.49, 1e-9, 103.0},
};

/// Points at which each band is examined.
constexpr int BandPoints = 4096;

TEST(HalfBandDesignTests, EveryDesignKeepsItsPassbandRippleAndStopbandAttenuation)
{
    for (const SPromise& promise : Promises)
    {
        SCOPED_TRACE(testing::Message() << "code " << promise.code << ", steep " << promise.steep);
        const SHalfBandDesign design = GetHalfBandDesign(promise.code, promise.steep);
        ASSERT_EQ(design.stageCount, promise.code);
        double lowestPassband = 0.0;
        double highestPassband = -1000.0;
        double highestStopband = -1000.0;
        for (int i = 0; i <= BandPoints; ++i)
        {
            const double fraction = static_cast<double>(i) / BandPoints;
            const double passband = ToDecibels(Magnitude(design, Pi * promise.passbandEdge * fraction));
            const double stopband =
                ToDecibels(Magnitude(design, Pi * (1.0 - promise.passbandEdge * (1.0 - fraction))));
            lowestPassband = std::min(lowestPassband, passband);
            highestPassband = std::max(highestPassband, passband);
            highestStopband = std::max(highestStopband, stopband);
        }
        EXPECT_GT(lowestPassband, -promise.maxRippleDb);
        // Two all-pass branches averaged never pass more than unity.
        EXPECT_LT(highestPassband, 1e-9);
        EXPECT_LT(highestStopband, -promise.minAttenuationDb);
    }
}

TEST(HalfBandDesignTests, CodesOutsideTheFamilySelectDesignFour)
{
    struct SCase
    {
        int code;
        bool steep;
    };
    const SCase cases[] = {{0, false},      {7, false},  {9, true},      {9, false},
                           {INT_MAX, true}, {-1, false}, {INT_MIN, true}};
    for (const SCase& c : cases)
    {
        const SHalfBandDesign design = GetHalfBandDesign(c.code, c.steep);
        const SHalfBandDesign four = GetHalfBandDesign(4, c.steep);
        EXPECT_EQ(four.stageCount, design.stageCount) << "code " << c.code;
        EXPECT_EQ(four.branchA, design.branchA) << "code " << c.code;
        EXPECT_EQ(four.branchB, design.branchB) << "code " << c.code;
    }
}

TEST(HalfBandDesignTests, CodeZeroSteepHasNoStages)
{
    EXPECT_EQ(0, GetHalfBandDesign(0, true).stageCount);
}

} // namespace
} // namespace PluginsFilters
