#include "Orvex/Audio/DSP/Algorithm/SinCos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

/// How many units in the last place of `expected` separate it from `actual`.
double UlpDistance(double actual, double expected)
{
    const double ulp =
        expected == 0.0 ? std::numeric_limits<double>::denorm_min() : std::ldexp(1.0, std::ilogb(expected) - 52);
    return std::fabs(actual - expected) / ulp;
}

/// A spread of angles: every quadrant, both signs, the float grid the filters
/// use, and points near the multiples of π/2 where one function is close to 0.
std::vector<double> Angles()
{
    std::vector<double> angles;
    std::uint32_t seed = 12345u;
    for (int i = 0; i < 200000; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const double unit = static_cast<double>(seed) / 4294967296.0;
        angles.push_back((unit - 0.5) * 16.0);
        angles.push_back(static_cast<float>(unit * 3.2));
    }
    for (int k = -8; k <= 8; ++k)
        for (const double offset : {0.0, 1e-9, -1e-9, 1e-3, -1e-3})
            angles.push_back(k * 1.5707963267948966 + offset);
    for (const double big : {1000.0, -7777.7, 123456.789, 524287.9})
        angles.push_back(big);
    return angles;
}

TEST(SinCosTests, WithinOneUnitInTheLastPlaceOfTheLibrary)
{
    for (const double w : Angles())
    {
        const SSinCos angle = SinCos(w);
        ASSERT_LE(UlpDistance(angle.sin, std::sin(w)), 1.0) << "sin " << w;
        ASSERT_LE(UlpDistance(angle.cos, std::cos(w)), 1.0) << "cos " << w;
    }
    const SSinCos zero = SinCos(0.0);
    EXPECT_EQ(0.0, zero.sin);
    EXPECT_EQ(1.0, zero.cos);
}

TEST(SinCosTests, BeyondTheFastRangeTheLibraryAnswers)
{
    for (const double w : {524288.5, -1e10, 3e30})
    {
        const SSinCos angle = SinCos(w);
        EXPECT_EQ(std::sin(w), angle.sin) << w;
        EXPECT_EQ(std::cos(w), angle.cos) << w;
    }
    for (const double w : {std::numeric_limits<double>::infinity(), std::nan("")})
    {
        EXPECT_TRUE(std::isnan(SinCos(w).sin)) << w;
        EXPECT_TRUE(std::isnan(SinCos(w).cos)) << w;
    }
}

/// The array form against one call per angle, for every length up to 64 and
/// with one angle beyond the fast range at every position: the same bits,
/// nothing written outside the results.
TEST(SinCosTests, TheArrayFormGivesTheBitsOfOneCallPerAngle)
{
    constexpr int Guard = 4;
    constexpr double GuardValue = -77.25;
    constexpr int Longest = 64;
    std::vector<float> angles(Longest);
    for (int i = 0; i < Longest; ++i)
        angles[static_cast<size_t>(i)] = 0.05f * static_cast<float>(i * i) - 30.0f;
    for (int farAt = -1; farAt < Longest; ++farAt)
    {
        std::vector<float> w = angles;
        if (farAt >= 0)
            w[static_cast<size_t>(farAt)] = 3e7f;
        for (int count = 0; count <= Longest; ++count)
        {
            std::vector<double> sines(Longest + 2 * Guard, GuardValue);
            std::vector<double> cosines(Longest + 2 * Guard, GuardValue);
            SinCos(w.data(), count, sines.data() + Guard, cosines.data() + Guard);
            for (int i = 0; i < Longest + 2 * Guard; ++i)
            {
                const int at = i - Guard;
                if (at < 0 || at >= count)
                {
                    ASSERT_EQ(GuardValue, sines[static_cast<size_t>(i)]) << "count " << count << ", " << at;
                    ASSERT_EQ(GuardValue, cosines[static_cast<size_t>(i)]) << "count " << count << ", " << at;
                    continue;
                }
                const SSinCos expected = SinCos(w[static_cast<size_t>(at)]);
                ASSERT_EQ(expected.sin, sines[static_cast<size_t>(i)]) << "count " << count << ", " << at;
                ASSERT_EQ(expected.cos, cosines[static_cast<size_t>(i)]) << "count " << count << ", " << at;
            }
        }
    }
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
