/*
 * Exercises ownership and parent links between cells and the group or table that holds them. Cells
 * are added either as owned, with true as the last argument of AddCell, or as borrowed, with
 * false. One side is then destroyed or removed, and the survivor is measured, hidden or detached.
 * Counters handed to the probes tell how many were destroyed.
 */
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/TableLayoutCell.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

#include <memory>

// Groups and their children point to each other. These tests destroy one side
// while the other lives on and then use the survivor: under AddressSanitizer a
// pointer left behind fails them.

namespace Orvex::Layout::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using SRow = CTableLayoutCell::SRowDescription;

TEST(LayoutCellLifetime, ADestroyedChildLeavesItsGroup)
{
    CProbeCell first(C2DSize(10, 4)), last(C2DSize(10, 4));
    auto* middle = new CProbeCell(C2DSize(30, 4));
    CGroupLayoutCell row(0, 0, 0, 0, 0, HorizontalLayout);
    row.AddCell(&first, CLayoutOptions(), false);
    row.AddCell(middle, CLayoutOptions(), true);
    row.AddCell(&last, CLayoutOptions(), false);
    row.SetAutoUpdate(true);
    EXPECT_EQ(C2DPoint(40, 0), last.GetPosition());

    // The row owns this cell, so it must also drop its ownership here, or its destructor would
    // delete the cell a second time. With auto update on, the last cell moves from 40 to 10
    // without a call to Update.
    delete middle;
    EXPECT_EQ(C2DSize(20, 4), row.GetSize()) << "laid out again without it";
    EXPECT_EQ(C2DPoint(10, 0), last.GetPosition());
}

TEST(LayoutCellLifetime, ADestroyedCellLeavesItsTable)
{
    CProbeCell kept(C2DSize(10, 4));
    auto* gone = new CProbeCell(C2DSize(30, 4));
    CTableLayoutCell table(0, 0, 0, 0, 2, 0);
    table.AddRow(SRow());
    table.AddCell(&kept, CLayoutOptions(), false);
    table.AddCell(gone, CLayoutOptions(), true);
    table.SetAutoUpdate(true);

    delete gone;
    EXPECT_EQ(C2DSize(10, 4), table.GetSize());
    // A further full layout must visit only the cell that is left.
    table.Update();
}

/// What a container lets go of points to no container any more; what it owns
/// it destroys. Each case lets the cells go one way, then uses them.
TEST(LayoutCellLifetime, CellsLetGoNoLongerPointToTheirContainer)
{
    // The order matters: the ways before DestroyTable use the group and the rest use the table. A
    // new way also has to be added to the list in the loop.
    enum class ELetGo
    {
        DestroyGroup,
        GroupRemoveAllCells,
        GroupRemoveCell,
        DestroyTable,
        TableRemoveAllCells,
        TableRemoveRow,
        TableRemoveCell
    };
    for (ELetGo way :
         {ELetGo::DestroyGroup, ELetGo::GroupRemoveAllCells, ELetGo::GroupRemoveCell, ELetGo::DestroyTable,
          ELetGo::TableRemoveAllCells, ELetGo::TableRemoveRow, ELetGo::TableRemoveCell})
    {
        SCOPED_TRACE(static_cast<int>(way));
        int destroyed = 0;
        CProbeCell borrowed(C2DSize(5, 5));
        // With auto update on, hiding the cell later makes it react at once, which is when a
        // leftover parent pointer would be followed.
        borrowed.SetAutoUpdate(true);
        auto* owned = new CProbeCell(C2DSize(5, 5), &destroyed);
        auto group = std::make_unique<CGroupLayoutCell>(0, 0, 0, 0, 0, HorizontalLayout);
        auto table = std::make_unique<CTableLayoutCell>(0, 0, 0, 0, 0, 0);
        table->AddRow(SRow());
        IGroupLayoutCell& holder = way < ELetGo::DestroyTable ? static_cast<IGroupLayoutCell&>(*group) : *table;
        holder.AddCell(&borrowed, CLayoutOptions(), false);
        holder.AddCell(owned, CLayoutOptions(), true);
        ASSERT_TRUE(borrowed.HasParent());

        // After the two destroying cases the holder reference dangles, so nothing below the switch
        // may use it.
        switch (way)
        {
        case ELetGo::DestroyGroup:
            group.reset();
            break;
        case ELetGo::DestroyTable:
            table.reset();
            break;
        case ELetGo::GroupRemoveAllCells:
        case ELetGo::TableRemoveAllCells:
            holder.RemoveAllCells();
            break;
        case ELetGo::TableRemoveRow:
            table->RemoveRow(table->GetCurrentRow());
            break;
        case ELetGo::GroupRemoveCell:
        case ELetGo::TableRemoveCell:
            // Delete is requested for both cells, yet the borrowed one lives on the stack and must
            // survive; only the owned one may be destroyed.
            holder.RemoveCell(&borrowed, true);
            holder.RemoveCell(owned, true);
            break;
        }
        EXPECT_EQ(1, destroyed);
        EXPECT_FALSE(borrowed.HasParent());
        // Each of these would reach the container through a stale parent pointer.
        EXPECT_TRUE(borrowed.IsShown());
        borrowed.SetVisible(false);
        borrowed.DetachFromParent();
    }
}

TEST(LayoutCellLifetime, RemovingACellWithoutDeleteKeepsAnOwnedCellAlive)
{
    int destroyed = 0;
    auto* owned = new CProbeCell(C2DSize(5, 5), &destroyed);
    {
        CGroupLayoutCell group(0, 0, 0, 0, 0, StackLayout);
        group.AddCell(owned, CLayoutOptions(), true);
        // Removing without delete hands the cell back to the caller, so the group's destructor at
        // the end of this scope leaves it alone and the test deletes it.
        group.RemoveCell(owned, false);
    }
    EXPECT_EQ(0, destroyed);
    EXPECT_FALSE(owned->HasParent());
    delete owned;
    EXPECT_EQ(1, destroyed);
}

TEST(LayoutCellLifetime, DestroyingANestedTreeDestroysWhatItOwns)
{
    int destroyed = 0;
    CProbeCell outside(C2DSize(1, 1));
    {
        CGroupLayoutCell root(0, 0, 0, 0, 0, VerticalLayout);
        auto* table = new CTableLayoutCell(0, 0, 0, 0, 0, 0);
        root.AddCell(table, CLayoutOptions(), true);
        table->AddRow(SRow());
        auto* stack = new CGroupLayoutCell(0, 0, 0, 0, 0, StackLayout);
        table->AddCell(stack, CLayoutOptions(), true);
        stack->AddCell(new CProbeCell(C2DSize(2, 2), &destroyed), CLayoutOptions(), true);
        stack->AddCell(&outside, CLayoutOptions(), false);
        table->AddCell(new CProbeCell(C2DSize(3, 3), &destroyed), CLayoutOptions(), true);
        root.SetAutoUpdate(true);
        // The stack measures 2 by 2, the larger of its two children; beside it the probe of 3 by 3
        // makes the table row 2 + 3 = 5 wide and 3 high.
        EXPECT_EQ(C2DSize(5, 3), root.GetSize());
    }
    // Destruction runs from the root through the table and the stack to both owned probes, while
    // the borrowed one is merely released.
    EXPECT_EQ(2, destroyed);
    EXPECT_FALSE(outside.HasParent());
}

} // namespace
} // namespace Orvex::Layout::Tests
