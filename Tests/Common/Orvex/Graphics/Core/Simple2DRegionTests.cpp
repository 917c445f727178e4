/*
 * Holds a region to its rectangles: it grows by union, shrinks by intersection, moves by an offset
 * and clones into an independent copy, each checked through the bounding rectangle.
 */
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include "Support/Core/GeometryPrinting.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Graphics {
namespace {

using Core::C2DRectangle;

TEST(Simple2DRegion, IsTheUnionOfTheRectanglesAdded)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 0, 0));
    EXPECT_TRUE(region.IsEmpty());
    region.AddRectangle(C2DRectangle(10, 10, 5, 5));
    EXPECT_EQ(C2DRectangle(10, 10, 5, 5), region.GetBounds());

    CSimple2DRegion two(C2DRectangle(0, 0, 10, 10));
    two.AddRectangle(C2DRectangle(20, 0, 10, 10));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), two.GetBounds());
    // The query spans x 12 to 17, inside the bounds but in the gap between 10 and 20, so a region
    // that kept only its bounds would fail here.
    EXPECT_EQ(C2DRectangle(0, 0, 0, 0), two.GetIntersectionBounds(C2DRectangle(12, 0, 5, 5)));
    // Columns 5 to 10 and 20 to 25 are hit, and the bounds of both pieces give the whole query
    // back.
    EXPECT_EQ(C2DRectangle(5, 2, 20, 3), two.GetIntersectionBounds(C2DRectangle(5, 2, 20, 3)));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), two.GetBounds());
}

TEST(Simple2DRegion, IntersectOffsetAndClone)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    const std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    region.Offset(Core::C2DPoint(3, -2));
    EXPECT_EQ(C2DRectangle(3, -2, 10, 10), region.GetBounds());
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10), clone->GetBounds());

    clone->Intersect(C2DRectangle(5, 5, 10, 10));
    EXPECT_EQ(C2DRectangle(5, 5, 5, 5), clone->GetBounds());
    clone->Intersect(C2DRectangle(50, 50, 1, 1));
    EXPECT_TRUE(clone->IsEmpty());
    EXPECT_EQ(C2DRectangle(0, 0, 0, 0), clone->GetBounds());
}

} // namespace
} // namespace Orvex::Graphics
