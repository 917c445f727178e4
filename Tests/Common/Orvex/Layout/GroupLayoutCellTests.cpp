/*
 * Checks how a group cell measures and places its children as a row, a column or a stack. Probe
 * cells with a known natural size are added together with layout options, the group is arranged or
 * updated, and the resulting sizes and positions are compared with numbers worked out by hand.
 * Positions are absolute, so they include the point given to Arrange. Further tests cover hidden
 * children, the insertion point, layout at once under auto update, and nested groups.
 */
#include "Orvex/Layout/GroupLayoutCell.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Layout::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
namespace Align = Core::Align;

// One probe and what becomes of it. The defaults equal those of a fresh CLayoutOptions, so a case
// spells out only what differs; a relative width of -1 means none.
struct SChild
{
    C2DSize natural;
    C2DPoint expectedPosition;
    C2DSize expectedSize;
    float flex = 0.0f;
    float relativeWidth = -1.0f;
    Align::EVAlign vAlign = Align::VCenter;
};

struct SGroupCase
{
    const char* name;
    int hMargin;
    int vMargin;
    int spacing;
    int fixedWidth; // 0: automatic width
    C2DSize expectedSize;
    std::vector<SChild> children;
};

/// Rows of probes laid out at (100, 50): sizes and positions after measuring
/// and placing, with stretch weights, relative widths and alignments.
TEST(CGroupLayoutCell, LaysOutARow)
{
    // Flexible children share the difference between the fixed width and the natural content. With
    // 42 wide and 10 + 2 + 20 of content, 10 is left: equal weights give 5 each, so the second
    // child starts at 100 + 15 + 2 = 117. Three shares of 10 agree with rounding the running
    // totals 3.33, 6.67 and 10 to 3, 7 and 10. Half of the inner width 100 - 2 * 10 is 40. The
    // bottom-aligned child of 8 sits at 50 + 20 - 3 - 8 = 59. The unknown alignment gives an
    // absolute 0, not the row's 50.
    const SGroupCase cases[] = {
        {"plain row",
         0,
         0,
         2,
         0,
         C2DSize(32, 8),
         {{C2DSize(10, 5), C2DPoint(100, 51), C2DSize(10, 5)}, {C2DSize(20, 8), C2DPoint(112, 50), C2DSize(20, 8)}}},
        {"equal flex shares",
         0,
         0,
         2,
         42,
         C2DSize(42, 8),
         {{C2DSize(10, 5), C2DPoint(100, 51), C2DSize(15, 5), 1.0f},
          {C2DSize(20, 8), C2DPoint(117, 50), C2DSize(25, 8), 1.0f}}},
        {"flex 1 and 2 share 10 as 3 and 7",
         0,
         0,
         2,
         42,
         C2DSize(42, 8),
         {{C2DSize(10, 5), C2DPoint(100, 51), C2DSize(13, 5), 1.0f},
          {C2DSize(20, 8), C2DPoint(115, 50), C2DSize(27, 8), 2.0f}}},
        {"three equal shares of 10 are 3, 4 and 3",
         0,
         0,
         0,
         40,
         C2DSize(40, 4),
         {{C2DSize(10, 4), C2DPoint(100, 50), C2DSize(13, 4), 1.0f},
          {C2DSize(10, 4), C2DPoint(113, 50), C2DSize(14, 4), 1.0f},
          {C2DSize(10, 4), C2DPoint(127, 50), C2DSize(13, 4), 1.0f}}},
        {"7 too narrow shrinks by 4 and 3",
         0,
         0,
         0,
         33,
         C2DSize(33, 4),
         {{C2DSize(20, 4), C2DPoint(100, 50), C2DSize(16, 4), 1.0f},
          {C2DSize(20, 4), C2DPoint(116, 50), C2DSize(17, 4), 1.0f}}},
        {"relative width takes a share of the inner width and no content",
         10,
         0,
         0,
         100,
         C2DSize(100, 6),
         {{C2DSize(30, 6), C2DPoint(110, 50), C2DSize(40, 6), 0.0f, 0.5f}}},
        {"bottom alignment keeps the margin",
         0,
         3,
         0,
         0,
         C2DSize(30, 20),
         {{C2DSize(10, 8), C2DPoint(100, 59), C2DSize(10, 8), 0.0f, -1.0f, Align::Bottom},
          {C2DSize(20, 14), C2DPoint(110, 53), C2DSize(20, 14), 0.0f, -1.0f, Align::Top}}},
        {"an alignment outside the three puts the child at 0",
         0,
         0,
         0,
         0,
         C2DSize(10, 8),
         {{C2DSize(10, 8), C2DPoint(100, 0), C2DSize(10, 8), 0.0f, -1.0f, static_cast<Align::EVAlign>(7)}}},
    };
    for (const SGroupCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGroupLayoutCell row(c.fixedWidth, 0, c.hMargin, c.vMargin, c.spacing, HorizontalLayout);
        // The fixed width passed to the constructor is meant to hold, so measuring from the
        // content is switched off for these cases.
        if (c.fixedWidth != 0)
            row.SetAutoWidth(false);
        // The row only borrows the probes. Being declared after it, they are destroyed first, and
        // each leaves the row as it goes.
        std::vector<std::unique_ptr<CProbeCell>> probes;
        for (const SChild& child : c.children)
        {
            probes.push_back(std::make_unique<CProbeCell>(child.natural));
            CLayoutOptions options;
            options.SetFlex(child.flex);
            options.SetRelativeWidth(child.relativeWidth);
            options.SetVAlign(child.vAlign);
            row.AddCell(probes.back().get(), options, false);
        }
        row.Arrange(C2DPoint(100, 50));
        EXPECT_EQ(c.expectedSize, row.GetSize());
        for (size_t i = 0; i < probes.size(); ++i)
        {
            EXPECT_EQ(c.children[i].expectedPosition, probes[i]->GetPosition()) << "child " << i;
            EXPECT_EQ(c.children[i].expectedSize, probes[i]->GetSize()) << "child " << i;
        }
    }
}

// With margins 4 and 3, an empty row is 2 * 4 wide and an empty column 2 * 3 high, with 0 in the
// other direction; a stack is 0 by 0. A type outside the three counts each margin once. The
// spacing of 5 never shows, as there are no children to separate.
TEST(CGroupLayoutCell, AnEmptyGroupMeasuresItsMargins)
{
    const struct
    {
        ELayoutType type;
        C2DSize expected;
    } cases[] = {{HorizontalLayout, C2DSize(8, 0)},
                 {VerticalLayout, C2DSize(0, 6)},
                 {StackLayout, C2DSize(0, 0)},
                 {static_cast<ELayoutType>(9), C2DSize(4, 3)}};
    for (const auto& c : cases)
    {
        CGroupLayoutCell group(0, 0, 4, 3, 5, c.type);
        group.Update();
        EXPECT_EQ(c.expected, group.GetSize()) << "layout type " << c.type;
    }
}

TEST(CGroupLayoutCell, AColumnPlacesAcrossByAlignmentAndAlongByExplicitPositions)
{
    // The width is 30 + 2 * 2 = 34 and the height 20 + 6 + 1 + 2 + 3 = 32, both without the origin
    // (10, 10).
    CProbeCell left(C2DSize(10, 4)), centred(C2DSize(20, 4)), placed(C2DSize(6, 6)), after(C2DSize(30, 2));
    CGroupLayoutCell column(0, 0, 2, 3, 1, VerticalLayout);
    CLayoutOptions leftOptions;
    leftOptions.SetHAlign(Align::Left);
    column.AddCell(&left, leftOptions, false);
    column.AddCell(&centred, CLayoutOptions(), false);
    CLayoutOptions placedOptions;
    placedOptions.SetVPosition(20);
    placedOptions.SetHPosition(1);
    column.AddCell(&placed, placedOptions, false);
    CLayoutOptions rightOptions;
    rightOptions.SetHAlign(Align::Right);
    column.AddCell(&after, rightOptions, false);

    column.Arrange(C2DPoint(10, 10));
    // Height: the run restarts at the explicit child's offset 20, its 6, the
    // spacing, the last 2 and the bottom margin. Width: the widest 30 between
    // the margins.
    EXPECT_EQ(C2DSize(34, 32), column.GetSize());
    // The first child sits at the origin plus the margins 2 and 3. The second follows at 13 + 4 +
    // 1 = 18 and is centred at 10 + (34 - 20) / 2 = 17. The explicit offsets 1 and 20 give (11,
    // 30), and the last child follows at 30 + 6 + 1 = 37, right-aligned at 10 + 34 - 2 - 30 = 12.
    EXPECT_EQ(C2DPoint(12, 13), left.GetPosition());
    EXPECT_EQ(C2DPoint(17, 18), centred.GetPosition()) << "centring ignores the margins";
    EXPECT_EQ(C2DPoint(11, 30), placed.GetPosition()) << "offsets from the group, not the run";
    EXPECT_EQ(C2DPoint(12, 37), after.GetPosition()) << "continues from the explicit child's far edge";
}

TEST(CGroupLayoutCell, HiddenChildrenTakeNoSpaceInARowButKeepTheirPlaceInAStack)
{
    CProbeCell a(C2DSize(10, 10)), hidden(C2DSize(50, 50)), b(C2DSize(10, 10));
    // Measured by hand before it is hidden, so that it has the 50 by 50 size on which its expected
    // position in the stack depends.
    hidden.ComputeSize();
    hidden.SetVisible(false);
    CGroupLayoutCell row(0, 0, 0, 0, 4, HorizontalLayout);
    for (CProbeCell* cell : {&a, &hidden, &b})
        row.AddCell(cell, CLayoutOptions(), false);
    row.Arrange(C2DPoint(5, 5));
    // Neither the hidden width nor a second gap counts: 10 + 4 + 10 = 24.
    EXPECT_EQ(C2DSize(24, 10), row.GetSize());
    EXPECT_EQ(C2DPoint(19, 5), b.GetPosition());
    EXPECT_EQ(C2DPoint(0, 0), hidden.GetPosition());

    // The cells must leave the row before the stack takes them, as a cell has one parent.
    row.RemoveAllCells();
    CGroupLayoutCell stack(0, 0, 1, 1, 4, StackLayout);
    CLayoutOptions bottomRight;
    bottomRight.SetHAlign(Align::Right);
    bottomRight.SetVAlign(Align::Bottom);
    stack.AddCell(&a, CLayoutOptions(), false);
    stack.AddCell(&hidden, bottomRight, false);
    // Changing the probe's natural size takes effect when Arrange measures it again.
    b.natural = C2DSize(20, 6);
    stack.AddCell(&b, CLayoutOptions(), false);
    stack.Arrange(C2DPoint(0, 0));
    // The stack takes the largest visible width and height plus its margins: 20 + 2 and 10 + 2.
    // Spacing plays no part. Centring puts the first probe at ((22 - 10) / 2, (12 - 10) / 2) = (6,
    // 1).
    EXPECT_EQ(C2DSize(22, 12), stack.GetSize()) << "the hidden child does not count";
    EXPECT_EQ(C2DPoint(6, 1), a.GetPosition());
    EXPECT_EQ(C2DPoint(1, 3), b.GetPosition());
    EXPECT_EQ(C2DPoint(22 - 50 - 1, 12 - 50 - 1), hidden.GetPosition()) << "placed by its alignment";
}

TEST(CGroupLayoutCell, InternalAlignmentMovesTheBlockOfChildren)
{
    // Of the 44, the margins take 4 and the child 10, which leaves 30 free: none, half or all of
    // it goes before the child.
    const struct
    {
        Align::EHAlign align;
        int expectedX;
    } cases[] = {{Align::Left, 2}, {Align::HCenter, 2 + 15}, {Align::Right, 2 + 30}};
    for (const auto& c : cases)
    {
        CProbeCell child(C2DSize(10, 4));
        CGroupLayoutCell row(44, 0, 2, 0, 0, HorizontalLayout);
        row.SetAutoWidth(false);
        row.SetInternalAlignment(c.align, Align::Top);
        row.AddCell(&child, CLayoutOptions(), false);
        row.Arrange(C2DPoint(0, 0));
        EXPECT_EQ(c.expectedX, child.GetPosition().x) << "alignment " << c.align;
    }
}

TEST(CGroupLayoutCell, InsertionPointPutsNewCellsAfterTheGivenCell)
{
    // The widths are distinct powers of two, so each x position tells exactly which cells stand
    // before it.
    CProbeCell a(C2DSize(1, 1)), b(C2DSize(2, 1)), c(C2DSize(4, 1)), d(C2DSize(8, 1));
    CGroupLayoutCell row(0, 0, 0, 0, 0, HorizontalLayout);
    // A null cell is refused with a null result and adds nothing to the row.
    EXPECT_EQ(nullptr, row.AddCell(nullptr, CLayoutOptions(), true));
    row.AddCell(&a, CLayoutOptions(), false);
    // A null insertion point means the front. Each added cell then becomes the new insertion
    // point, so b and c keep their order ahead of a.
    row.SetInsertionPoint(nullptr);
    row.AddCell(&b, CLayoutOptions(), false);
    row.AddCell(&c, CLayoutOptions(), false);
    EXPECT_EQ(&c, row.GetInsertionPoint());
    row.SetInsertionPoint(&b);
    row.AddCell(&d, CLayoutOptions(), false);
    row.Arrange(C2DPoint(0, 0));
    // b, d, c, a
    EXPECT_EQ(0, b.GetPosition().x);
    EXPECT_EQ(2, d.GetPosition().x);
    EXPECT_EQ(10, c.GetPosition().x);
    EXPECT_EQ(14, a.GetPosition().x);

    // The removed cell was itself the insertion point, having been added last; the point must not
    // stay on it.
    row.RemoveCell(&d, false);
    EXPECT_EQ(&a, row.GetInsertionPoint()) << "back at the end";
    EXPECT_FALSE(d.HasParent());
}

TEST(CGroupLayoutCell, ChangesReLayOutAtOnceWithAutoUpdate)
{
    CProbeCell a(C2DSize(10, 4)), b(C2DSize(10, 4));
    CGroupLayoutCell row(40, 0, 0, 0, 0, HorizontalLayout);
    row.SetAutoWidth(false);
    row.AddCell(&a, CLayoutOptions(), false);
    // AddCell returns the group's own copy of the options. Changes have to go through this pointer
    // to reach the group.
    ILayoutOptions* bOptions = row.AddCell(&b, CLayoutOptions(), false);
    row.Update();
    row.SetAutoUpdate(true);
    EXPECT_EQ(C2DPoint(10, 0), b.GetPosition());

    // The flexible child takes what the other leaves: 40 - 10 = 30, and 26 once a gap of 4 is
    // added. As a column, the group centres it at (40 - 10) / 2 = 15 with its natural width, below
    // the first child and the gap at 4 + 4 = 8.
    bOptions->SetFlex(1.0f);
    EXPECT_EQ(C2DSize(30, 4), b.GetSize()) << "the option copy re-lays out the group";
    row.SetSpacing(4);
    EXPECT_EQ(C2DPoint(14, 0), b.GetPosition());
    EXPECT_EQ(C2DSize(26, 4), b.GetSize());
    row.SetOrientation(VerticalLayout);
    EXPECT_EQ(C2DPoint(15, 8), b.GetPosition()) << "no flex across";
}

/// A knob panel: a column of a title and two rows of knobs with labels under
/// them, each knob a column of its own.
TEST(CGroupLayoutCell, NestsRowsAndColumns)
{
    CGroupLayoutCell panel(0, 0, 4, 4, 6, VerticalLayout);
    CProbeCell title(C2DSize(60, 10));
    CLayoutOptions titleOptions;
    titleOptions.SetHAlign(Align::Left);
    panel.AddCell(&title, titleOptions, false);
    // These pointers own nothing: the knob columns delete the probes, so the list is good only
    // while the panel lives.
    std::vector<CProbeCell*> knobs;
    for (int r = 0; r < 2; ++r)
    {
        auto* row = new CGroupLayoutCell(0, 0, 0, 0, 8, HorizontalLayout);
        panel.AddCell(row, CLayoutOptions(), true);
        for (int k = 0; k < 3; ++k)
        {
            auto* knob = new CGroupLayoutCell(0, 0, 0, 0, 2, VerticalLayout);
            row->AddCell(knob, CLayoutOptions(), true);
            knobs.push_back(new CProbeCell(C2DSize(32, 32)));
            knob->AddCell(knobs.back(), CLayoutOptions(), true);
            knob->AddCell(new CProbeCell(C2DSize(40, 8)), CLayoutOptions(), true);
        }
    }
    panel.Update();
    // Rows: 3 knobs of 40 and 2 gaps of 8 = 136; knobs 42 high.
    EXPECT_EQ(C2DSize(144, 4 + 10 + 6 + 42 + 6 + 42 + 4), panel.GetSize());
    EXPECT_EQ(C2DPoint(4, 4), title.GetPosition());
    // A knob of 32 in a column of 40 is inset by 4. The first row starts at 4 + 10 + 6 = 20. The
    // last knob lies two columns of 40 + 8 to the right and one row of 42 + 6 further down.
    EXPECT_EQ(C2DPoint(4 + 4, 20), knobs[0]->GetPosition()) << "centred over its label";
    EXPECT_EQ(C2DPoint(4 + 2 * 48 + 4, 20 + 48), knobs[5]->GetPosition());
}

} // namespace
} // namespace Orvex::Layout::Tests
