/*
 * Checks region arithmetic through bounding boxes and emptiness alone, so a case that depends on
 * the shape inside the box needs an intersection to expose it.
 */
#include "Platform/Regions/Region.h"

#include <gtest/gtest.h>

#include <climits>

namespace Platform::Regions {
namespace {

void ExpectRect(const SRect& expected, const SRect& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

TEST(Region, UnionsIntersectionsAndOffsetsOfRectangles)
{
    CRegion region;
    EXPECT_TRUE(region.IsEmpty());
    ExpectRect(SRect{0, 0, 0, 0}, region.GetBounds());
    region.Union(SRect{0, 0, 10, 10});
    region.Union(SRect{20, 0, 10, 10});
    region.Union(SRect{5, 5, 0, 3}); // empty: adds nothing
    ExpectRect(SRect{0, 0, 30, 10}, region.GetBounds());

    // The probe spans x 12 to 17, inside the bounds but between the two squares, so a region that
    // kept only its bounding box would fail here.
    CRegion gap(region);
    gap.Intersect(SRect{12, 0, 5, 5});
    EXPECT_TRUE(gap.IsEmpty());
    ExpectRect(SRect{0, 0, 0, 0}, gap.GetBounds());

    // Leaves x 5 to 10 and 20 to 25, both y 2 to 10, hence a height of 8.
    region.Intersect(SRect{5, 2, 20, 20});
    ExpectRect(SRect{5, 2, 20, 8}, region.GetBounds());
    region.Offset(3, -2);
    ExpectRect(SRect{8, 0, 20, 8}, region.GetBounds());
}

TEST(Region, CopiesAreIndependent)
{
    CRegion original(SRect{1, 2, 3, 4});
    CRegion copy(original);
    CRegion assigned;
    assigned = original;
    // Moving the source last exposes any storage shared with the copies.
    original.Offset(10, 10);
    ExpectRect(SRect{1, 2, 3, 4}, copy.GetBounds());
    ExpectRect(SRect{1, 2, 3, 4}, assigned.GetBounds());
    ExpectRect(SRect{11, 12, 3, 4}, original.GetBounds());
}

TEST(Region, RectanglesReachingBeyondTheCoordinateRangeAreCut)
{
    // The right edge would overflow int; cutting it at INT_MAX leaves width 5.
    CRegion region(SRect{INT_MAX - 5, 0, 100, 1});
    EXPECT_FALSE(region.IsEmpty());
    ExpectRect(SRect{INT_MAX - 5, 0, 5, 1}, region.GetBounds());
    EXPECT_TRUE(CRegion(SRect{0, 0, -4, 4}).IsEmpty());
}

} // namespace
} // namespace Platform::Regions
