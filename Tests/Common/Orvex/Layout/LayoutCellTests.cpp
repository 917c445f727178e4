/*
 * Checks the layout options record, the behaviour of a single cell, and how a change travels
 * between a cell and its group. Counting listeners show when a setter really notifies, and the
 * probes' placement counters show which cells were laid out again. The fixture at the end holds a
 * small row that has already been arranged, so its tests begin from known positions.
 */
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/GeometryPrinting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex::Layout::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;

TEST(CLayoutOptions, StartsCentredWithoutPositionRelativeSizeOrStretch)
{
    const CLayoutOptions options;
    EXPECT_EQ(Core::Align::HCenter, options.GetHAlign());
    EXPECT_EQ(Core::Align::VCenter, options.GetVAlign());
    EXPECT_FALSE(options.HasHPosition());
    EXPECT_FALSE(options.HasVPosition());
    EXPECT_EQ(-1.0f, options.GetRelativeWidth());
    EXPECT_EQ(-1.0f, options.GetRelativeHeight());
    EXPECT_EQ(0.0f, options.GetFlex());
}

TEST(CLayoutOptions, SettersNotifyOnlyWhatTheyStore)
{
    CLayoutOptions options;
    Orvex::Tests::CCountingListener listener;
    options.GetChangedEventProvider().AddListener(listener);

    // Storing an equal value must stay silent.
    options.SetFlex(0.0f);
    options.SetRelativeWidth(-1.0f);
    options.SetHAlign(Core::Align::HCenter);
    EXPECT_EQ(0, listener.count) << "the values it already holds";

    options.SetFlex(2.0f);
    // NaN compares unequal to everything, itself included, so a plain check for a changed value
    // would let it through.
    options.SetFlex(std::nanf(""));
    EXPECT_EQ(1, listener.count) << "a NaN is never stored";
    EXPECT_EQ(2.0f, options.GetFlex());

    // An explicit position of 0 is a change on a fresh record: it switches the
    // position on.
    options.SetHPosition(0);
    EXPECT_EQ(2, listener.count);
    EXPECT_TRUE(options.HasHPosition());
    options.SetHPosition(0);
    EXPECT_EQ(2, listener.count);
    // Three different setters with new values add three notifications to the two so far.
    options.SetVPosition(7);
    options.SetVAlign(Core::Align::Bottom);
    options.SetRelativeHeight(0.5f);
    EXPECT_EQ(5, listener.count);
    EXPECT_EQ(7, options.GetVPosition());
}

TEST(CLayoutOptions, ACopyTakesTheValuesButNotTheListeners)
{
    CLayoutOptions options;
    options.SetHPosition(4);
    options.SetFlex(1.5f);
    options.SetHAlign(Core::Align::Right);
    Orvex::Tests::CCountingListener listener;
    options.GetChangedEventProvider().AddListener(listener);

    CLayoutOptions copy(options);
    EXPECT_TRUE(copy.HasHPosition());
    EXPECT_FALSE(copy.HasVPosition());
    EXPECT_EQ(4, copy.GetHPosition());
    EXPECT_EQ(1.5f, copy.GetFlex());
    EXPECT_EQ(Core::Align::Right, copy.GetHAlign());
    // Changing the copy must not reach the listener registered on the source.
    copy.SetFlex(3.0f);
    EXPECT_EQ(0, listener.count);
}

TEST(CLayoutCell, SetSizeMarksAndNotifiesOnlyAChange)
{
    CProbeCell cell(C2DSize(10, 5));
    // Gives the cell its natural size and clears the mark first, so that the checks below see only
    // what SetSize does.
    cell.ComputeSize();
    cell.ClearDirty();
    Orvex::Tests::CCountingListener listener;
    cell.GetSizeEventProvider().AddListener(listener);

    cell.SetSize(C2DSize(10, 5));
    EXPECT_EQ(0, listener.count);
    EXPECT_FALSE(cell.IsDirty());
    cell.SetSize(C2DSize(-3, 5));
    EXPECT_EQ(1, listener.count);
    EXPECT_EQ(C2DSize(-3, 5), cell.GetSize()) << "negative sizes are kept";
    EXPECT_TRUE(cell.IsDirty());
}

TEST(CLayoutCell, ACellWithoutParentReplacesItselfWhenItsVisibilityChanges)
{
    CProbeCell alone(C2DSize(4, 4));
    alone.Arrange(C2DPoint(7, 9));
    alone.SetAutoUpdate(true);
    // Read after auto update is switched on, so a placement caused by the switch itself would not
    // be counted.
    const int placements = alone.placements;
    alone.SetVisible(false);
    EXPECT_EQ(placements + 1, alone.placements);
    // The cell is placed again at its own last position, unlike a hidden child in a row, which
    // goes to the origin.
    EXPECT_EQ(C2DPoint(7, 9), alone.GetPosition());
}

/// A row of two probes 10 by 5 and 20 by 8, spacing 2, laid out at (100, 50).
class CLayoutCellUpdates : public testing::Test
{
protected:
    CLayoutCellUpdates()
    {
        row.AddCell(&first, CLayoutOptions(), false);
        row.AddCell(&second, CLayoutOptions(), false);
        row.Arrange(C2DPoint(100, 50));
    }

    // The row is declared after the probes it borrows, so it is destroyed before them.
    CProbeCell first{C2DSize(10, 5)};
    CProbeCell second{C2DSize(20, 8)};
    CGroupLayoutCell row{0, 0, 0, 0, 2, HorizontalLayout};
};

TEST_F(CLayoutCellUpdates, WithAutoUpdateOffAChangeWaitsUntilItIsSwitchedOn)
{
    first.SetVisible(false);
    EXPECT_EQ(C2DPoint(112, 50), second.GetPosition()) << "not laid out yet";
    EXPECT_EQ(C2DSize(32, 8), row.GetSize());

    row.SetAutoUpdate(true);
    // Only the second probe counts now, without a gap, so it moves from 112 back to the row's
    // start at 100.
    EXPECT_EQ(C2DSize(20, 8), row.GetSize());
    EXPECT_EQ(C2DPoint(100, 50), second.GetPosition());
    EXPECT_EQ(C2DPoint(0, 0), first.GetPosition()) << "a hidden child is parked at the origin";
    EXPECT_TRUE(first.GetAutoUpdate()) << "the group passes the flag on";
}

TEST_F(CLayoutCellUpdates, AChangeClimbsOnlyAsFarAsSizesChange)
{
    row.SetAutoUpdate(true);
    // An unchanged counter shows that the sibling was not even placed again, which its position
    // alone could not tell.
    const int secondPlacements = second.placements;

    // Same size: the child re-places itself and leaves its parent alone.
    first.InvalidateLayout();
    EXPECT_EQ(secondPlacements, second.placements);
    EXPECT_EQ(C2DPoint(100, 51), first.GetPosition());

    // New size: the parent lays out again and the sibling moves.
    first.natural = C2DSize(15, 5);
    first.InvalidateLayout();
    EXPECT_EQ(C2DSize(37, 8), row.GetSize());
    EXPECT_EQ(C2DPoint(117, 50), second.GetPosition());
}

TEST_F(CLayoutCellUpdates, ACellIsShownOnlyWhenEveryGroupAboveIsVisible)
{
    CGroupLayoutCell outer(0, 0, 0, 0, 0, VerticalLayout);
    outer.AddCell(&row, CLayoutOptions(), false);
    EXPECT_TRUE(first.IsShown());
    outer.SetVisible(false);
    // IsVisible gives the cell's own flag, which hiding a group above leaves alone; IsShown also
    // depends on the groups above.
    EXPECT_TRUE(first.IsVisible());
    EXPECT_FALSE(first.IsShown());
    outer.SetVisible(true);
    first.SetVisible(false);
    EXPECT_FALSE(first.IsShown());
    EXPECT_TRUE(second.IsShown());
}

} // namespace
} // namespace Orvex::Layout::Tests
