/*
 * Checks the integer geometry types by comparing results with rectangles given as left, top, width
 * and height. The cases agree on half-open coverage, and empty or negative extents are results in
 * their own right, so they are compared exactly. Each test builds its own values and shares no
 * state.
 */
#include "Orvex/Core/2DRectangle.h"

#include "Support/Core/GeometryPrinting.h"

#include <gtest/gtest.h>

namespace Orvex::Core {
namespace {

TEST(C2DRectangle, CoversItsLeftAndTopEdgesButNotItsRightAndBottomEdges)
{
    const C2DRectangle r(2, 3, 4, 5);
    EXPECT_TRUE(C2DPoint(2, 3).IsInside(r));
    // The right edge is 2 + 4 = 6 and the bottom edge 3 + 5 = 8, so (5, 7) is the last pixel
    // covered.
    EXPECT_TRUE(C2DPoint(5, 7).IsInside(r));
    EXPECT_FALSE(C2DPoint(6, 3).IsInside(r));
    EXPECT_FALSE(C2DPoint(2, 8).IsInside(r));
    EXPECT_FALSE(C2DPoint(1, 3).IsInside(r));
    // A zero or negative extent covers nothing, not even its own corner.
    EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, 0, 5)));
    EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, 5, -1)));
}

TEST(C2DRectangle, FromTwoCornersIncludesBoth)
{
    EXPECT_EQ(C2DRectangle(5, 5, 1, 1), C2DRectangle(C2DPoint(5, 5), C2DPoint(5, 5)));
    // Both corners count, so width is right - left + 1: 5 to 5 gives 1 and 5 to 4 gives 0.
    EXPECT_EQ(C2DRectangle(5, 5, 0, 0), C2DRectangle(C2DPoint(5, 5), C2DPoint(4, 4)));
    EXPECT_EQ(C2DRectangle(1, 2, 3, 4), C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)));
}

TEST(C2DRectangle, NormalizeKeepsTheCoveredPixels)
{
    C2DRectangle negative(10, 10, -3, -4);
    EXPECT_EQ(C2DRectangle(7, 6, 3, 4), negative.Normalize());
    C2DRectangle positive(1, 2, 3, 4);
    EXPECT_EQ(C2DRectangle(1, 2, 3, 4), positive.Normalize());
}

TEST(C2DRectangle, IntersectKeepsTheCornerOfAnEmptyResult)
{
    const C2DRectangle a(0, 0, 10, 10);
    // The corner is the larger left and top, here 20, while the extent 10 - 20 is held at 0.
    EXPECT_EQ(C2DRectangle(20, 20, 0, 0), a.Intersect(C2DRectangle(20, 20, 5, 5)));
    EXPECT_EQ(C2DRectangle(5, 0, 5, 5), a.Intersect(C2DRectangle(5, -5, 10, 10)));
    EXPECT_EQ(C2DRectangle(10, 0, 0, 10), a.Intersect(C2DRectangle(10, 0, 10, 10)));
}

TEST(C2DRectangle, SubtractCutsOnlyABandAlongAWholeSide)
{
    struct SCase
    {
        C2DRectangle cut;
        C2DRectangle expected;
    };
    // When a cut spans the full width and covers the top, the top moves to the cut's bottom.
    // Cutting all of it follows the same path: top 11, height 10 - 11 = -1.
    const SCase cases[] = {
        {C2DRectangle(0, 0, 10, 4), C2DRectangle(0, 4, 10, 6)},      // top band
        {C2DRectangle(-2, 6, 20, 10), C2DRectangle(0, 0, 10, 6)},    // bottom band
        {C2DRectangle(-5, 3, 20, 2), C2DRectangle(0, 0, 10, 10)},    // a band strictly inside
        {C2DRectangle(0, -1, 3, 12), C2DRectangle(3, 0, 7, 10)},     // left band
        {C2DRectangle(8, 0, 5, 10), C2DRectangle(0, 0, 8, 10)},      // right band
        {C2DRectangle(3, 3, 2, 2), C2DRectangle(0, 0, 10, 10)},      // a hole: no rectangle left
        {C2DRectangle(-1, -1, 12, 12), C2DRectangle(0, 11, 10, -1)}, // all of it
        {C2DRectangle(0, 10, 10, 5), C2DRectangle(0, 0, 10, 10)},    // touching below
    };
    for (const SCase& c : cases)
    {
        C2DRectangle r(0, 0, 10, 10);
        EXPECT_EQ(c.expected, r.Subtract(c.cut)) << "cut " << testing::PrintToString(c.cut);
    }
}

TEST(C2DPoint, OffsetsAddAndTurnAround)
{
    C2DPoint p(3, -4);
    p += C2DPoint(1, 1);
    EXPECT_EQ(C2DPoint(4, -3), p);
    EXPECT_EQ(C2DPoint(-4, 3), p.Negate());
    C2DRectangle r(1, 1, 2, 2);
    r += C2DPoint(-1, 5);
    EXPECT_EQ(C2DRectangle(0, 6, 2, 2), r);
}

TEST(C2DSize, DiffersWhenEitherExtentDiffers)
{
    EXPECT_FALSE(C2DSize(3, 4) != C2DSize(3, 4));
    // Swapped extents have the same area, so only a comparison side by side tells them apart.
    EXPECT_TRUE(C2DSize(3, 4) != C2DSize(4, 3));
}

} // namespace
} // namespace Orvex::Core
