/*
 * Checks with a table how a requested sample count and a width in pixels become a whole number of
 * samples.
 */
#include "Orvex/SkinWidgets/SampleCount.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex::DataModel::GUIWidgets {
namespace {

TEST(SampleCount, HoldsCountsToFourAPixelAndTheAxisLimit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 5.7 is cut to 5 and 401 over 100 pixels is held to 4 * 100. With 1 << 30 pixels, four times
    // the width no longer fits an int, yet 16384 must come out.
    const struct
    {
        float count;
        int pixels;
        int expected;
    } cases[] = {
        {5.7f, 100, 5},      {400.0f, 100, 400},     {401.0f, 100, 400},       {1e30f, 50, 200},
        {infinity, 50, 200}, {nan, 50, 0},           {-3.0f, 50, 0},           {100.0f, 0, 0},
        {100.0f, -5, 0},     {1e9f, 1 << 30, 16384}, {20000.0f, 10000, 16384},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.expected, ClampSampleCount(test.count, test.pixels))
            << test.count << " samples over " << test.pixels << " pixels";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
