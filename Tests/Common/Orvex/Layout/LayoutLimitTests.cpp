// Margins, spacings, offsets and sizes as large or as negative as an int
// goes: skins and published parameters set them, and the layout must neither
// overflow nor place anything beyond the largest window.
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/Pixels.h"
#include "Orvex/Layout/TableLayoutCell.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Orvex::Layout::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;

// Both coordinates are checked with non-fatal expectations, so one bad point can report x and y
// together.
void ExpectWithinLimit(const C2DPoint& point, const char* what)
{
    // The widening to 64 bits comes before abs, because the absolute value of INT_MIN does not fit
    // an int and the check itself would overflow on the very values it has to catch.
    EXPECT_LE(std::abs(std::int64_t{point.x}), MaxLayoutPixels) << what;
    EXPECT_LE(std::abs(std::int64_t{point.y}), MaxLayoutPixels) << what;
}

// A size is checked through the point overload, width as x and height as y, so a negative size
// passes as long as its magnitude is within the limit.
void ExpectWithinLimit(const C2DSize& size, const char* what)
{
    ExpectWithinLimit(C2DPoint(size.width, size.height), what);
}

// One row of settings shared by the group and the table test. The table reads position as a fixed
// row height, gives natural to four cells instead of three, and ignores flex.
struct SExtremeCase
{
    const char* name;
    int margin;
    int spacing;
    C2DSize fixedSize; // (0, 0): automatic size
    C2DSize natural;   // of each of the three children
    int position;      // explicit offset of the middle child on both axes, or 0 for none
    float flex;
    float relative; // relative width and height of the first child, or -1
    Core::Align::EHAlign internalAlign;
};

// Most rows push one setting to an end of the int range and keep the others small, so a failure
// points at that setting. The two flex rows combine extremes: a width of INT_MAX less two margins
// of INT_MIN leaves about 6.4e9 free pixels, which no int holds.
const SExtremeCase ExtremeCases[] = {
    {"largest margins", INT_MAX, 0, C2DSize(0, 0), C2DSize(10, 10), 0, 0.0f, -1.0f, Core::Align::Left},
    {"smallest margins", INT_MIN, 0, C2DSize(0, 0), C2DSize(10, 10), 0, 0.0f, -1.0f, Core::Align::Right},
    {"largest spacing", 0, INT_MAX, C2DSize(0, 0), C2DSize(10, 10), 0, 0.0f, -1.0f, Core::Align::HCenter},
    {"smallest spacing", 0, INT_MIN, C2DSize(0, 0), C2DSize(10, 10), 0, 0.0f, -1.0f, Core::Align::HCenter},
    {"largest children", 5, 5, C2DSize(0, 0), C2DSize(INT_MAX, INT_MAX), 0, 0.0f, -1.0f, Core::Align::Right},
    {"smallest children", 5, 5, C2DSize(0, 0), C2DSize(INT_MIN, INT_MIN), 0, 0.0f, -1.0f, Core::Align::Right},
    {"largest offset", 5, 5, C2DSize(0, 0), C2DSize(10, 10), INT_MAX, 0.0f, -1.0f, Core::Align::Left},
    {"smallest offset", 5, 5, C2DSize(0, 0), C2DSize(10, 10), INT_MIN, 0.0f, -1.0f, Core::Align::Left},
    {"flex over the largest group", INT_MIN, 0, C2DSize(INT_MAX, INT_MAX), C2DSize(10, 10), 0, 1e30f, 1e30f,
     Core::Align::HCenter},
    {"flex over the smallest group", INT_MAX, INT_MAX, C2DSize(INT_MIN, INT_MIN), C2DSize(10, 10), 0, 1.0f, 1.0f,
     Core::Align::Right},
};

// Runs the ten cases under each of the three layout types, 30 arrangements in all.
TEST(LayoutLimits, AGroupStaysWithinTheLargestWindowWhateverItsSettings)
{
    for (const ELayoutType type : {HorizontalLayout, VerticalLayout, StackLayout})
        for (const SExtremeCase& c : ExtremeCases)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", layout type " << type);
            CGroupLayoutCell group(c.fixedSize.width, c.fixedSize.height, c.margin, c.margin, c.spacing, type);
            group.SetAutoSize(c.fixedSize == C2DSize(0, 0));
            group.SetInternalAlignment(c.internalAlign, Core::Align::Bottom);
            // The group keeps raw pointers to the cells. Holding them by unique_ptr keeps their
            // addresses fixed when the vector grows.
            std::vector<std::unique_ptr<CProbeCell>> children;
            for (int i = 0; i < 3; ++i)
            {
                children.push_back(std::make_unique<CProbeCell>(c.natural));
                CLayoutOptions options;
                // Zero stands for no explicit offset, so only the two offset cases take this
                // branch.
                if (i == 1 && c.position != 0)
                {
                    options.SetHPosition(c.position);
                    options.SetVPosition(c.position);
                }
                if (i == 0)
                {
                    options.SetRelativeWidth(c.relative);
                    options.SetRelativeHeight(c.relative);
                }
                options.SetFlex(c.flex);
                options.SetHAlign(Core::Align::Right);
                options.SetVAlign(Core::Align::VCenter);
                group.AddCell(children.back().get(), options, false);
            }
            // The origin is extreme as well, with opposite signs on the axes. Even the harmless
            // margin of 5 would overflow when added to INT_MAX.
            group.Arrange(C2DPoint(INT_MAX, INT_MIN));
            ExpectWithinLimit(group.GetSize(), "group size");
            for (const std::unique_ptr<CProbeCell>& child : children)
                ExpectWithinLimit(child->GetPosition(), "child position");
        }
}

// Clamping has to work per axis and per value: only a coordinate that went out of range may
// change.
TEST(LayoutLimits, TheLimitHoldsWhatOverflowedAndLeavesTheRest)
{
    CProbeCell a(C2DSize(10, 4)), b(C2DSize(20, 6));
    // Only the horizontal margin and the spacing are huge. Vertically the row is 6 + 2 * 2 = 10
    // high, and a, 4 high, is centred at 2 + (6 - 4) / 2 = 3.
    CGroupLayoutCell row(0, 0, INT_MAX, 2, INT_MAX, HorizontalLayout);
    row.AddCell(&a, CLayoutOptions(), false);
    row.AddCell(&b, CLayoutOptions(), false);
    row.Arrange(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(MaxLayoutPixels, 10), row.GetSize()) << "the height is untouched";
    EXPECT_EQ(C2DPoint(MaxLayoutPixels, 3), a.GetPosition());
    EXPECT_EQ(C2DPoint(MaxLayoutPixels, 2), b.GetPosition());

    row.SetHMargin(3);
    // With a margin of 3, a returns to x = 3, so the earlier clamping left nothing behind. The
    // next cell would start at 3 + 10 - INT_MAX and stops at the negative limit.
    row.SetSpacing(-INT_MAX);
    row.Arrange(C2DPoint(0, 0));
    EXPECT_EQ(C2DPoint(3, 3), a.GetPosition());
    EXPECT_EQ(C2DPoint(-MaxLayoutPixels, 2), b.GetPosition());
}

TEST(LayoutLimits, ATableStaysWithinTheLargestWindowWhateverItsSettings)
{
    for (const SExtremeCase& c : ExtremeCases)
    {
        SCOPED_TRACE(c.name);
        CTableLayoutCell table(c.fixedSize.width, c.fixedSize.height, c.margin, c.margin, c.spacing, c.spacing);
        table.SetAutoSize(c.fixedSize == C2DSize(0, 0));
        table.SetInternalAlignment(c.internalAlign, Core::Align::VCenter);
        std::vector<std::unique_ptr<CProbeCell>> cells;
        // The first row has no relative height and takes the case's position as its fixed height,
        // so the offset cases give rows of INT_MAX and INT_MIN. The second row does the same
        // unless the case has a relative size, which then replaces the fixed height.
        for (const float relativeHeight : {-1.0f, c.relative})
        {
            table.AddRow(CTableLayoutCell::SRowDescription{relativeHeight, relativeHeight < 0.0f ? c.position : -1});
            for (int i = 0; i < 2; ++i)
            {
                cells.push_back(std::make_unique<CProbeCell>(c.natural));
                CLayoutOptions options;
                options.SetRelativeWidth(c.relative);
                options.SetHAlign(Core::Align::Right);
                table.AddCell(cells.back().get(), options, false);
            }
        }
        // The signs are swapped against the group test, so x starts at the lower end and y at the
        // upper one.
        table.Arrange(C2DPoint(INT_MIN, INT_MAX));
        ExpectWithinLimit(table.GetSize(), "table size");
        for (const std::unique_ptr<CProbeCell>& cell : cells)
            ExpectWithinLimit(cell->GetPosition(), "cell position");
    }
}

} // namespace
} // namespace Orvex::Layout::Tests
