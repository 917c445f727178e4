/*
 * Checks how a table layout measures its rows and columns and where it places the cells in them. A
 * test adds a row, adds cells to that current row, lays the table out with Arrange, Update or
 * automatic updating, and compares sizes and positions with hand-computed pixels. A column is as
 * wide as its widest cell and a row without a set height as high as its tallest, so one cell's
 * size can move others. The order of calls matters, since a cell is refused while no row is
 * current.
 */
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

namespace Orvex::Layout::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
namespace Align = Core::Align;
using SRow = CTableLayoutCell::SRowDescription;

TEST(CTableLayoutCell, SharesColumnWidthsAndRowHeights)
{
    CProbeCell a(C2DSize(30, 10)), b(C2DSize(40, 20)), c(C2DSize(50, 5)), d(C2DSize(10, 10));
    // The last four arguments are horizontal and vertical margin, then horizontal and vertical
    // spacing.
    CTableLayoutCell table(0, 0, 0, 0, 2, 3);
    table.AddRow(SRow());
    table.AddCell(&a, CLayoutOptions(), false);
    table.AddCell(&b, CLayoutOptions(), false);
    table.AddRow(SRow());
    table.AddCell(&c, CLayoutOptions(), false);
    CLayoutOptions topRight;
    topRight.SetHAlign(Align::Right);
    topRight.SetVAlign(Align::Top);
    table.AddCell(&d, topRight, false);

    table.Arrange(C2DPoint(0, 0));
    // Columns 50 and 40, rows 20 and 10, spacing (2, 3).
    EXPECT_EQ(C2DSize(92, 33), table.GetSize());
    // Default options centre a cell in its slot: (50 - 30) / 2 = 10 and (20 - 10) / 2 = 5. The
    // cell d, aligned right and top, ends at the right edge instead, 52 + 40 - 10 = 82, and starts
    // at its row's top, 20 + 3 = 23.
    EXPECT_EQ(C2DPoint(10, 5), a.GetPosition());
    EXPECT_EQ(C2DPoint(52, 0), b.GetPosition());
    EXPECT_EQ(C2DPoint(0, 25), c.GetPosition());
    EXPECT_EQ(C2DPoint(82, 23), d.GetPosition());

    // Margins and internal alignment move the whole grid.
    table.SetHMargin(4);
    table.SetVMargin(1);
    table.SetFixedSize(C2DSize(120, 0));
    // Only the width becomes fixed. The height stays automatic and is measured as 33 + 2 * 1 = 35,
    // whatever the 0 in the fixed size.
    table.SetAutoWidth(false);
    table.SetInternalHAlign(Align::Right);
    table.Arrange(C2DPoint(100, 200));
    EXPECT_EQ(C2DSize(120, 35), table.GetSize());
    // Inside the margins 120 - 8 = 112 pixels are free for a grid of 92. Right alignment puts the
    // spare 20 before the grid, and a is still centred 10 into its column.
    EXPECT_EQ(C2DPoint(100 + 4 + 20 + 10, 200 + 1 + 5), a.GetPosition());
}

TEST(CTableLayoutCell, FixedAndRelativeRowsTakeTheirHeights)
{
    CProbeCell tall(C2DSize(10, 40)), inRelativeRow(C2DSize(10, 10));
    CTableLayoutCell table(0, 100, 0, 0, 0, 0);
    table.AddRow(SRow{-1.0f, 25});
    table.AddCell(&tall, CLayoutOptions(), false);
    table.AddRow(SRow{0.5f, -1});
    table.AddCell(&inRelativeRow, CLayoutOptions(), false);

    table.Update();
    EXPECT_EQ(C2DSize(10, 25), table.GetSize()) << "a relative row adds nothing to the measure";

    // With the fixed height of 100 in force, the relative row gets half of the whole table, not
    // half of the 75 left by the fixed row.
    table.SetAutoHeight(false);
    table.Update();
    // A cell taller than its row sticks out on both sides. The division truncates towards zero, so
    // -15 / 2 gives -7 and not -8.
    EXPECT_EQ(C2DPoint(0, (25 - 40) / 2), tall.GetPosition()) << "the fixed row stays 25 high";
    EXPECT_EQ(C2DPoint(0, 25 + 20), inRelativeRow.GetPosition()) << "centred in a row of 50";
}

TEST(CTableLayoutCell, AHiddenCellGivesItsColumnToTheNext)
{
    CProbeCell a(C2DSize(10, 5)), hidden(C2DSize(30, 5)), b(C2DSize(20, 5)), below(C2DSize(40, 5));
    hidden.SetVisible(false);
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    table.AddRow(SRow());
    for (CProbeCell* cell : {&a, &hidden, &b})
        table.AddCell(cell, CLayoutOptions(), false);
    table.AddRow(SRow());
    table.AddCell(&below, CLayoutOptions(), false);
    table.Arrange(C2DPoint(0, 0));
    // The first column is 40 wide because of the cell below, so a is centred at (40 - 10) / 2 =
    // 15. The hidden cell's 30 must not count, or the table would be 90 wide instead of 60.
    EXPECT_EQ(C2DPoint(15, 0), a.GetPosition());
    EXPECT_EQ(C2DPoint(40, 0), b.GetPosition());
    EXPECT_EQ(C2DPoint(0, 0), hidden.GetPosition());
    EXPECT_EQ(60, table.GetSize().width);
}

TEST(CTableLayoutCell, RelativeCellSizesFollowTheTableAndTheRow)
{
    CProbeCell half(C2DSize(10, 10)), other(C2DSize(10, 30));
    CTableLayoutCell table(80, 0, 5, 0, 0, 0);
    table.SetAutoWidth(false);
    table.AddRow(SRow());
    CLayoutOptions relative;
    relative.SetRelativeWidth(0.5f);
    relative.SetRelativeHeight(0.5f);
    table.AddCell(&half, relative, false);
    table.AddCell(&other, CLayoutOptions(), false);
    table.Arrange(C2DPoint(0, 0));
    // The width is half of the 80 - 2 * 5 = 70 pixels inside the margins. The height is half of
    // the row's 30, which comes from the other cell. The cell's own 10 by 10 is not used.
    EXPECT_EQ(C2DSize(35, 15), half.GetSize());
    EXPECT_EQ(C2DPoint(5, 7), half.GetPosition());
    EXPECT_EQ(C2DPoint(5 + 35, 0), other.GetPosition());
}

TEST(CTableLayoutCell, CellsGoIntoTheCurrentRowAtItsInsertionPoint)
{
    // The heights are distinct powers of two, so a row offset shows which rows lie above it.
    CProbeCell a(C2DSize(10, 1)), b(C2DSize(10, 2)), c(C2DSize(10, 4)), d(C2DSize(10, 8));
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(nullptr, table.AddCell(&a, CLayoutOptions(), false)) << "no row yet";
    table.AddRow(SRow());
    ITableLayoutRow* first = table.GetCurrentRow();
    table.AddCell(&a, CLayoutOptions(), false);
    table.AddRow(SRow());
    table.AddCell(&c, CLayoutOptions(), false);

    // Without a current row the table refuses cells and leaves them without a parent, so the same
    // cell can be added later.
    table.SetCurrentRow(nullptr);
    EXPECT_EQ(nullptr, table.GetCurrentRow());
    EXPECT_EQ(nullptr, table.AddCell(&b, CLayoutOptions(), false));
    EXPECT_FALSE(b.HasParent());

    table.SetCurrentRow(first);
    // A new row goes directly after the current one and becomes current itself, which is why d
    // lands in it.
    table.AddRow(SRow()); // between the two
    table.AddCell(&d, CLayoutOptions(), false);
    // Choosing a cell as insertion point also makes its row current. The next cell goes behind it
    // and becomes the new insertion point.
    table.SetInsertionPoint(&a);
    EXPECT_EQ(first, table.GetCurrentRow());
    table.AddCell(&b, CLayoutOptions(), false);
    EXPECT_EQ(&b, table.GetInsertionPoint());

    table.Arrange(C2DPoint(0, 0));
    // Rows: a b (height 2), d (8), c (4).
    EXPECT_EQ(C2DPoint(10, 0), b.GetPosition());
    EXPECT_EQ(C2DPoint(0, 2), d.GetPosition());
    EXPECT_EQ(C2DPoint(0, 10), c.GetPosition());

    // Removing a row also releases its cells. The rows left move up: d starts at 0, and the height
    // is 8 + 4 = 12.
    first->Remove();
    EXPECT_FALSE(a.HasParent());
    table.Arrange(C2DPoint(0, 0));
    EXPECT_EQ(C2DPoint(0, 0), d.GetPosition());
    EXPECT_EQ(C2DSize(10, 12), table.GetSize());
}

/// Removals bring the row and column counts down with them, so that the
/// measured size has no spacing for rows and columns that are gone.
TEST(CTableLayoutCell, MeasuresWhatRemainsAfterRemovals)
{
    CProbeCell a(C2DSize(10, 10)), b(C2DSize(10, 10)), c(C2DSize(10, 10)), d(C2DSize(10, 10));
    CTableLayoutCell table(0, 0, 1, 1, 4, 6);
    table.AddRow(SRow());
    for (CProbeCell* cell : {&a, &b, &c})
        table.AddCell(cell, CLayoutOptions(), false);
    table.AddRow(SRow());
    ITableLayoutRow* second = table.GetCurrentRow();
    table.AddCell(&d, CLayoutOptions(), false);
    // From here on each change is laid out at once, so the sizes below are read without calling
    // Arrange or Update.
    table.SetAutoUpdate(true);
    EXPECT_EQ(C2DSize(2 + 30 + 8, 2 + 20 + 6), table.GetSize());

    // The longest row now has two cells, so one column of 10 and one gap of 4 go. The height
    // stays, as b and a still fill the row.
    table.RemoveCell(&c, false);
    EXPECT_EQ(C2DSize(2 + 20 + 4, 28), table.GetSize());
    table.RemoveRow(second);
    EXPECT_EQ(C2DSize(26, 2 + 10), table.GetSize());
    EXPECT_EQ(C2DPoint(1, 1), a.GetPosition());

    table.RemoveCell(&a, false);
    table.RemoveCell(&b, false);
    // One row is still there but holds no cell, and then not even the margins of 1 count.
    EXPECT_EQ(C2DSize(0, 0), table.GetSize()) << "as before anything was added";
    table.AddRow(SRow());
    table.AddCell(&a, CLayoutOptions(), false);
    EXPECT_EQ(C2DSize(12, 2 + 10 + 6 + 0), table.GetSize()) << "the empty first row is one gap";
}

TEST(CTableLayoutCell, RowsWithoutCellsKeepTheSizeAndPlaceNothing)
{
    CTableLayoutCell table(0, 0, 3, 3, 2, 2);
    table.AddRow(SRow());
    table.AddRow(SRow{-1.0f, 20});
    table.Update();
    // Neither the fixed height of 20 nor the margins and the gap show in the size while the table
    // has no cell.
    EXPECT_EQ(C2DSize(0, 0), table.GetSize());
}

TEST(CTableLayoutCell, AChangedCellOptionReLaysOutTheTable)
{
    CProbeCell small(C2DSize(10, 10)), wide(C2DSize(30, 10));
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    table.AddRow(SRow());
    // The pointer returned leads to the options in use for this cell, not to the temporary passed
    // in, which is gone after the statement.
    ILayoutOptions* options = table.AddCell(&small, CLayoutOptions(), false);
    table.AddRow(SRow());
    table.AddCell(&wide, CLayoutOptions(), false);
    table.Update();
    table.SetAutoUpdate(true);
    EXPECT_EQ(10, small.GetPosition().x);
    // The setter alone triggers the layout, as automatic updating is on. In the column of 30 the
    // cell moves from the centre, 10, to the right, 30 - 10 = 20.
    options->SetHAlign(Align::Right);
    EXPECT_EQ(20, small.GetPosition().x);
}

} // namespace
} // namespace Orvex::Layout::Tests
