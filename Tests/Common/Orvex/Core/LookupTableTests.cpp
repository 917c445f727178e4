#include "Orvex/Core/LookupTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex::Core {
namespace {

using CTable = TLookupTable<float, TLinearInterpolator<float, float>>;

float SquareOf(float x)
{
    return x * x;
}

TEST(LookupTable, TabulatesEvenlySpacedPointsAndRepeatsTheUpperEnd)
{
    // x^2 at x = 0, 1, 2, 3, then the upper end once more.
    const CTable table(4, &SquareOf, 0.0f, 3.0f);
    EXPECT_EQ(4, table.GetCount());
    const float expected[] = {0.0f, 1.0f, 4.0f, 9.0f, 9.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(expected[i], table.GetEntry(i)) << "entry " << i;
}

TEST(LookupTable, InterpolatesAndClampsToTheRange)
{
    const CTable table(4, &SquareOf, 0.0f, 3.0f);
    struct Case
    {
        float x;
        float expected;
    };
    // Between the points the chord of x^2: 1.5 lies halfway from 1 to 4.
    const Case cases[] = {
        {1.5f, 2.5f}, {0.0f, 0.0f},  {2.0f, 4.0f},  {2.75f, 7.75f},
        {3.0f, 9.0f}, {-1.0f, 0.0f}, {50.0f, 9.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, table.Lookup(c.x)) << "x " << c.x;
}

TEST(LookupTable, WithoutFunctionEveryEntryIsZero)
{
    const CTable table(3, nullptr, -1.0f, 1.0f);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(0.0f, table.GetEntry(i));
    EXPECT_EQ(0.0f, table.Lookup(0.3f));
}

TEST(LookupTable, CountsBelowTwoSpanTheRangeWithTwoPoints)
{
    // One point gives no spacing (1 / 0) and none leaves the interpolator no
    // entry to read: both become the chord from the lower to the upper end.
    for (int count : {1, 0, -5})
    {
        CTable table(count, &SquareOf, 0.0f, 2.0f);
        EXPECT_EQ(2, table.GetCount()) << "count " << count;
        EXPECT_FLOAT_EQ(0.0f, table.GetEntry(0));
        EXPECT_FLOAT_EQ(4.0f, table.GetEntry(1));
        EXPECT_FLOAT_EQ(2.0f, table.Lookup(1.0f)) << "count " << count;

        // Shrinking keeps entries 0 to 2 of x^2 at 0, 1, 2 and 3: the upper end
        // then interpolates from entry 1, which must still be inside the table.
        CTable shrunk(4, &SquareOf, 0.0f, 3.0f);
        shrunk.SetCount(count);
        EXPECT_EQ(2, shrunk.GetCount());
        EXPECT_FLOAT_EQ(1.0f, shrunk.Lookup(3.0f));
    }
}

TEST(LookupTable, SetCountKeepsEntriesAndRescales)
{
    CTable table(4, &SquareOf, 0.0f, 3.0f);
    table.SetCount(6);
    EXPECT_EQ(6, table.GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(i * i), table.GetEntry(i));
    // Six points over [0, 3]: x = 0.6 now falls on entry 1, x = 1.8 on entry 3.
    EXPECT_FLOAT_EQ(1.0f, table.Lookup(0.6f));
    EXPECT_FLOAT_EQ(9.0f, table.Lookup(1.8f));
}

TEST(LookupTable, AnEmptyRangeReadsItsFirstEntry)
{
    const CTable table(8, &SquareOf, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(4.0f, table.Lookup(1.0f));
    EXPECT_FLOAT_EQ(4.0f, table.Lookup(2.0f));
    EXPECT_FLOAT_EQ(4.0f, table.Lookup(3.0f));
}

TEST(LookupTable, ACopyOwnsItsEntries)
{
    CTable original(4, &SquareOf, 0.0f, 3.0f);
    const CTable copy(original);
    original.SetCount(100);
    EXPECT_EQ(4, copy.GetCount());
    EXPECT_FLOAT_EQ(2.5f, copy.Lookup(1.5f));
}

} // namespace
} // namespace Orvex::Core
