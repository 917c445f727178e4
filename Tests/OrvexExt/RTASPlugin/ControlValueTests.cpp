/*
 * Checks the conversion between a float parameter value and a signed 32-bit control value, one
 * test per direction. ToControl runs through a table of exact results, FromControl through single
 * points and then a round trip that joins the two, so a scale changed in only one of them shows
 * there.
 */
#include "OrvexExt/RTASPlugin/ControlValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using OrvexExt::RTASPlugin::FromControl;
using OrvexExt::RTASPlugin::ToControl;

namespace {

// The ends lie 2^32 - 1 steps apart, an odd number, so the exact middle is -0.5 and no control
// value hits it.
constexpr std::int32_t Bottom = INT32_MIN;
constexpr std::int32_t Top = INT32_MAX;
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

} // namespace

TEST(ControlValueTests, ToControlSpansTheRangeAndKeepsOutsideValuesAtTheNearerEnd)
{
    struct SCase
    {
        float value;
        float min;
        float max;
        // For 0.25 over 0 to 1: 1073741823.75 - 2147483648 + 0.5 = -1073741823.75, whose floor is
        // -1073741824.
        std::int32_t control;
    };
    // floor((2^32 - 1) x f - 2^31 + 0.5) with f = (v - min) / (max - min).
    const SCase cases[] = {
        {0.0f, 0.0f, 1.0f, Bottom},
        {1.0f, 0.0f, 1.0f, Top},
        {0.5f, 0.0f, 1.0f, 0},
        {-24.0f, -24.0f, 24.0f, Bottom},
        {24.0f, -24.0f, 24.0f, Top},
        {0.0f, -24.0f, 24.0f, 0},
        {-100.0f, -24.0f, 24.0f, Bottom},
        {100.0f, -24.0f, 24.0f, Top},
        {0.25f, 0.0f, 1.0f, -1073741824},
        // The minimum maps to the bottom even when it is the larger end.
        {10.0f, 10.0f, 0.0f, Bottom},
        {0.0f, 10.0f, 0.0f, Top},
        {5.0f, 10.0f, 0.0f, 0},
        {20.0f, 10.0f, 0.0f, Bottom},
        {-5.0f, 10.0f, 0.0f, Top},
        {Infinity, 0.0f, 1.0f, Top},
        {-Infinity, 0.0f, 1.0f, Bottom},
        // No range, or no number: the bottom, never a NaN made an integer.
        {0.0f, 0.0f, 0.0f, Bottom},
        {3.0f, 3.0f, 3.0f, Bottom},
        {7.0f, 3.0f, 3.0f, Bottom},
        {NaN, 0.0f, 1.0f, Bottom},
        {0.5f, NaN, 1.0f, Bottom},
        {0.5f, 0.0f, Infinity, Bottom},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ToControl(c.value, c.min, c.max), c.control) << c.value << " over " << c.min << " to " << c.max;
}

TEST(ControlValueTests, FromControlIsLinearWithoutLimits)
{
    EXPECT_DOUBLE_EQ(FromControl(0, 0.0f, 1.0f), 2147483648.0 / 4294967295.0) << "slightly above the middle";
    // The excess over 0.5 is about 1.2e-10, which a result rounded to float would lose.
    EXPECT_GT(FromControl(0, 0.0f, 1.0f), 0.5);
    EXPECT_EQ(FromControl(Bottom, -24.0f, 24.0f), -24.0) << "exactly the minimum";
    EXPECT_DOUBLE_EQ(FromControl(Top, -24.0f, 24.0f), 24.0);
    EXPECT_DOUBLE_EQ(FromControl(Top, 10.0f, 0.0f), 0.0);
    // An empty range has no span to scale, so the control value drops out.
    EXPECT_EQ(FromControl(12345, 3.0f, 3.0f), 3.0);

    // One step here is 48 / (2^32 - 1), about 1.1e-8, so the tolerance spans roughly nine steps.
    // The values stay inside the range because ToControl would clamp others.
    for (const float value : {-24.0f, -7.5f, 0.0f, 0.125f, 23.0f})
        EXPECT_NEAR(FromControl(ToControl(value, -24.0f, 24.0f), -24.0f, 24.0f), value, 1e-7)
            << "a value comes back from its control value";
}
