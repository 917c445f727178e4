/*
 * Checks the layout cells that place, size and hide a widget, first for native widgets and then
 * for light ones. A cell measures its widget or its child cells, and arranging it writes position
 * and size back into the widget, with children placed in that widget's own coordinates. SWidgetRow
 * and SLightColumn build a ready layout and switch auto-update on, so the tests change one cell
 * and look straight at the result. The bool given to AddCell decides ownership: with true the
 * group destroys the cell, with false the test keeps it.
 */
#include "Orvex/GUI/LayoutCells/LightWidgetLayoutCell.h"
#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Support/Core/GeometryPrinting.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/GUI/WidgetTesting.h"
#include "Support/Layout/ProbeCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Layout::CGroupLayoutCell;
using Layout::CLayoutOptions;
using Layout::HorizontalLayout;
using Layout::VerticalLayout;
using Testing::CBoxWidget;
using Testing::CTestWidget;
using Testing::CTestWindow;

// Pixels are read as alpha, red, green and blue from the top byte down. Red is what a test widget
// shows unless its drawer is given another colour.
constexpr std::uint32_t Red = 0xFFFF0000u;
constexpr std::uint32_t Blue = 0xFF0000FFu;

// Cells with default options are centred across their group; these pin them to the corner, so that
// expected positions follow from margins, spacing and sizes alone.
CLayoutOptions LeftTop()
{
    CLayoutOptions options;
    options.SetHAlign(Core::Align::Left);
    options.SetVAlign(Core::Align::Top);
    return options;
}

// Native widgets of the given sizes open in a plain window, each in its own
// cell of a row (margins (4, 3), spacing 2) that is laid out with auto-update.
struct SWidgetRow
{
    // Members are destroyed in reverse: the cells go first, then the widgets they refer to, then
    // the row and the window.
    CTestWindow window;
    CGroupLayoutCell row{0, 0, 4, 3, 2, HorizontalLayout};
    std::vector<std::unique_ptr<CTestWidget>> widgets;
    std::vector<std::unique_ptr<CWidgetLayoutCell>> cells;

    explicit SWidgetRow(const std::vector<C2DSize>& sizes)
    {
        for (const C2DSize& size : sizes)
        {
            widgets.push_back(std::make_unique<CTestWidget>());
            widgets.back()->SetSize(size);
            EXPECT_TRUE(widgets.back()->Create(window.Content()));
            cells.push_back(std::make_unique<CWidgetLayoutCell>(*widgets.back(), 0, 0, 0, VerticalLayout));
            row.AddCell(cells.back().get(), CLayoutOptions(), false);
        }
        // One explicit pass lays out the finished row; from then on a change to a cell lays it out
        // again without a call to Update.
        row.Update();
        row.SetAutoUpdate(true);
    }

    // Position and size are read from the native side, not from the cell, so they show what
    // reached the platform.
    C2DPoint At(size_t i) const { return widgets[i]->GetViewPosition(); }
    C2DSize Size(size_t i) const { return widgets[i]->GetNativeSize(); }
    bool Hidden(size_t i) const { return widgets[i]->View()->IsHidden(); }
};

TEST(WidgetLayoutCell, PlacesAndSizesNativeWidgetsInAWindow)
{
    SWidgetRow layout({C2DSize(60, 40), C2DSize(30, 20)});
    // Width is 4 + 60 + 2 + 30 + 4 = 100 and height 3 + 40 + 3 = 46. The second widget starts at x
    // 4 + 60 + 2 = 66 and, being centred, at y 3 + (40 - 20) / 2 = 13.
    EXPECT_EQ(C2DSize(100, 46), layout.row.GetSize());
    EXPECT_EQ(C2DPoint(4, 3), layout.At(0)) << "centred across the row";
    EXPECT_EQ(C2DPoint(66, 13), layout.At(1));
    EXPECT_EQ(C2DSize(60, 40), layout.Size(0));
    EXPECT_EQ(C2DSize(30, 20), layout.Size(1));

    layout.widgets[1]->m_Drawer.SetColor(Graphics::CColor{0, 0, 255});
    layout.window.Window().Display();
    // Opposite corners are probed: the first widget covers x 4 to 63 and y 3 to 42, the second x
    // 66 to 95 and y 13 to 32.
    EXPECT_EQ(Red, layout.window.Pixel(4, 3));
    EXPECT_EQ(Red, layout.window.Pixel(63, 42));
    EXPECT_EQ(Blue, layout.window.Pixel(66, 13));
    EXPECT_EQ(Blue, layout.window.Pixel(95, 32));
    EXPECT_EQ(0xFFFFFFFFu, layout.window.Pixel(96, 32)) << "right of the second widget";
}

TEST(WidgetLayoutCell, ChildrenArePlacedInTheWidgetsOwnCoordinates)
{
    CTestWindow window;
    CTestWidget parent;
    parent.SetPosition(C2DPoint(0, 0));
    parent.SetSize(C2DSize(120, 40));
    ASSERT_TRUE(parent.Create(window.Content()));
    CTestWidget first;
    CTestWidget second;
    first.SetSize(C2DSize(30, 10));
    second.SetSize(C2DSize(200, 50));
    ASSERT_TRUE(first.Create(parent));
    ASSERT_TRUE(second.Create(parent));
    first.m_Drawer.SetColor(Graphics::CColor{0, 0, 255});

    CWidgetLayoutCell cell(parent, 2, 3, 1, VerticalLayout);
    cell.AddCell(new CWidgetLayoutCell(first, 0, 0, 0, VerticalLayout), LeftTop(), true);
    cell.AddCell(new CWidgetLayoutCell(second, 0, 0, 0, VerticalLayout), LeftTop(), true);
    cell.Arrange(C2DPoint(10, 20));

    EXPECT_EQ(C2DPoint(10, 20), parent.GetViewPosition());
    EXPECT_EQ(C2DSize(120, 40), parent.GetNativeSize()) << "its own size, whatever the children measure";
    EXPECT_EQ(C2DSize(120, 40), cell.GetSize());
    // The margins (2, 3) place the first child; the second follows at y 3 + 10 + 1 = 14. Neither
    // includes the parent's own place at (10, 20).
    EXPECT_EQ(C2DPoint(2, 3), first.GetViewPosition());
    EXPECT_EQ(C2DPoint(2, 14), second.GetViewPosition());
    EXPECT_EQ(parent.View(), first.View()->GetSuperview());
    window.Window().Display();
    EXPECT_EQ(Blue, window.Pixel(12, 23)) << "the child on screen at the parent's corner plus its own position";
    EXPECT_EQ(Red, window.Pixel(11, 23));

    // With automatic size the cell, and so the widget, follows its children.
    cell.SetAutoSize(true);
    cell.Update();
    // The widest child gives 2 + 200 + 2 = 204, the column 3 + 10 + 1 + 50 + 3 = 67.
    EXPECT_EQ(C2DSize(204, 67), cell.GetSize());
    EXPECT_EQ(C2DSize(204, 67), parent.GetNativeSize());
    EXPECT_EQ(C2DPoint(2, 14), second.GetViewPosition());
}

TEST(WidgetLayoutCell, HiddenCellsHideTheirWidgetsAndGiveUpTheirRoom)
{
    SWidgetRow layout({C2DSize(10, 10), C2DSize(20, 10), C2DSize(30, 10)});
    // The third widget starts at 4 + 10 + 2 + 20 + 2 = 38; once the second gives up its width and
    // spacing, at 4 + 10 + 2 = 16.
    EXPECT_EQ(C2DPoint(38, 3), layout.At(2));

    layout.cells[1]->SetVisible(false);
    EXPECT_TRUE(layout.Hidden(1));
    EXPECT_FALSE(layout.widgets[1]->IsVisible());
    EXPECT_EQ(C2DPoint(16, 3), layout.At(2)) << "the next widget takes the room";

    // Hidden alone, the widget keeps its room and stays hidden when its cell
    // shows again.
    layout.cells[1]->SetWidgetVisible(false);
    // A widget shows only when its own flag and its cell both allow it, while the room it takes
    // depends on the cell alone.
    layout.cells[1]->SetVisible(true);
    EXPECT_TRUE(layout.Hidden(1));
    EXPECT_FALSE(layout.cells[1]->IsWidgetVisible());
    EXPECT_EQ(C2DPoint(38, 3), layout.At(2));
    layout.cells[1]->SetWidgetVisible(true);
    EXPECT_FALSE(layout.Hidden(1));

    // A hidden group hides every widget laid out in it, a visible cell too.
    layout.row.SetVisible(false);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(layout.Hidden(i)) << i;
    // A cell reports its own flag, which hiding the group leaves as it was.
    EXPECT_TRUE(layout.cells[0]->IsVisible());
    // Setting the flag under a hidden group must not bring the view up by itself.
    layout.cells[1]->SetWidgetVisible(true);
    EXPECT_TRUE(layout.Hidden(1)) << "the group above is hidden";
    layout.row.SetVisible(true);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(layout.Hidden(i)) << i;
}

TEST(WidgetLayoutCell, ASizeChangeLaysOutAgain)
{
    SWidgetRow layout({C2DSize(10, 10), C2DSize(20, 10)});
    EXPECT_EQ(C2DPoint(16, 3), layout.At(1));

    layout.cells[0]->SetFixedSize(C2DSize(25, 30));
    EXPECT_EQ(C2DSize(25, 30), layout.Size(0));
    // The second widget moves to x 4 + 25 + 2 = 31 and y 3 + (30 - 10) / 2 = 13; the row becomes 4
    // + 25 + 2 + 20 + 4 = 55 wide and 3 + 30 + 3 = 36 high.
    EXPECT_EQ(C2DPoint(31, 13), layout.At(1)) << "moved right and centred in the taller row";
    EXPECT_EQ(C2DSize(55, 36), layout.row.GetSize());

    // A flex share is written back into the widget.
    layout.row.SetAutoWidth(false);
    // Only the automatic width was switched off; the height still follows the cells, so the 0 does
    // not flatten the row and the widget stays at y 13.
    layout.row.SetFixedSize(C2DSize(71, 0));
    CLayoutOptions stretch;
    stretch.SetFlex(1.0f);
    // Options are given with AddCell, so the cell is taken out, undestroyed, and added again to
    // get its flex share: 71 - 55 = 16 to spare, and 20 + 16 = 36.
    layout.row.RemoveCell(layout.cells[1].get(), false);
    layout.row.AddCell(layout.cells[1].get(), stretch, false);
    EXPECT_EQ(C2DSize(36, 10), layout.Size(1)) << "the 16 pixels the row has to spare";
    EXPECT_EQ(C2DPoint(31, 13), layout.At(1));
}

TEST(WidgetLayoutCell, AGrowingChildGrowsAWidgetThatFollowsItsChildren)
{
    SWidgetRow layout({C2DSize(50, 20), C2DSize(10, 10)});
    CTestWidget child;
    child.SetSize(C2DSize(20, 10));
    ASSERT_TRUE(child.Create(*layout.widgets[0]));
    auto* childCell = new CWidgetLayoutCell(child, 0, 0, 0, VerticalLayout);
    CWidgetLayoutCell& parentCell = *layout.cells[0];
    parentCell.AddCell(childCell, LeftTop(), true);
    // With auto-update on here as well as in the row, a change in the child cell runs up through
    // this cell to the row.
    parentCell.SetAutoUpdate(true);
    parentCell.SetAutoSize(true);
    EXPECT_EQ(C2DSize(20, 10), layout.Size(0));
    EXPECT_EQ(C2DPoint(26, 3), layout.At(1));

    childCell->SetFixedSize(C2DSize(40, 16));
    EXPECT_EQ(C2DSize(40, 16), child.GetNativeSize());
    EXPECT_EQ(C2DSize(40, 16), layout.Size(0));
    // The neighbour is at x 4 + 40 + 2 = 46 and y 3 + (16 - 10) / 2 = 6.
    EXPECT_EQ(C2DPoint(46, 6), layout.At(1)) << "the change climbed to the row";
}

TEST(WidgetLayoutCell, TheWidgetsSizeIsTakenAtTheFirstMeasure)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(60, 40));
    // Building the cell does not fix the size, so the 70 × 30 set after it counts. Once measured,
    // the cell rules the size and the next Update overwrites the 10 × 10; later changes have to go
    // through the cell, as with SetFixedSize.
    CWidgetLayoutCell cell(widget, 0, 0, 0, VerticalLayout);
    widget.SetSize(C2DSize(70, 30));
    cell.Update();
    EXPECT_EQ(C2DSize(70, 30), cell.GetSize());
    widget.SetSize(C2DSize(10, 10));
    cell.Update();
    EXPECT_EQ(C2DSize(70, 30), widget.GetSize()) << "later the cell gives the widget its size";
}

TEST(WidgetLayoutCell, AWidgetInALightContainerIsPlacedFromTheContainer)
{
    CTestWindow window;
    CTestWidget host;
    host.SetSize(C2DSize(150, 100));
    ASSERT_TRUE(host.Create(window.Content()));
    CBoxWidget container(C2DRectangle(30, 20, 80, 60));
    container.SetHost(&host, nullptr);

    // Either order must end at the container's place plus the cell's, (30 + 5, 20 + 5). An open
    // widget gets the sum when the cell is arranged; an unopened one keeps (5, 5) until Create
    // adds the container's place.
    for (const bool openFirst : {true, false})
    {
        SCOPED_TRACE(openFirst);
        CTestWidget widget;
        widget.SetSize(C2DSize(10, 10));
        if (openFirst)
        {
            ASSERT_TRUE(widget.Create(static_cast<ILightWidget&>(container)));
        }
        CWidgetLayoutCell cell(widget, 0, 0, 0, VerticalLayout);
        cell.SetOriginObject(&container);
        cell.Arrange(C2DPoint(5, 5));
        EXPECT_EQ(openFirst ? C2DPoint(35, 25) : C2DPoint(5, 5), widget.GetPosition());
        if (!openFirst)
        {
            ASSERT_TRUE(widget.Create(static_cast<ILightWidget&>(container)));
        }
        EXPECT_EQ(C2DPoint(35, 25), widget.GetViewPosition()) << "the same place either way";
        // The light container has no native view of its own, so the widget's view hangs in the
        // host's.
        EXPECT_EQ(host.View(), widget.View()->GetSuperview());
    }
}

TEST(WidgetLayoutCell, ChildCellsAreAddedOrderedAndRemovedInsideTheWidget)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(100, 100));
    CWidgetLayoutCell cell(widget, 0, 0, 0, VerticalLayout);
    Layout::IGroupLayoutCell& group = cell;
    int destroyed = 0;
    Layout::Tests::CProbeCell a(C2DSize(10, 10));
    Layout::Tests::CProbeCell b(C2DSize(10, 20));
    auto* c = new Layout::Tests::CProbeCell(C2DSize(10, 5), &destroyed);
    group.AddCell(&a, LeftTop(), false);
    group.AddCell(&b, LeftTop(), false);
    // A null insertion point puts the next cell at the front, giving the order c, a, b with
    // heights 5, 10 and 20; the new cell then becomes the insertion point.
    group.SetInsertionPoint(nullptr);
    group.AddCell(c, LeftTop(), true);
    EXPECT_EQ(c, group.GetInsertionPoint());
    cell.Update();
    cell.SetAutoUpdate(true);
    EXPECT_EQ(C2DPoint(0, 0), c->GetPosition()) << "inserted first";
    EXPECT_EQ(C2DPoint(0, 5), a.GetPosition());
    EXPECT_EQ(C2DPoint(0, 15), b.GetPosition());

    group.SetInternalVAlign(Core::Align::Bottom);
    EXPECT_EQ(Core::Align::Bottom, group.GetInternalVAlign());
    // Auto-update lays out at once: c and b take 5 + 20 = 25 of the 100, so the block starts at 75
    // and b at 75 + 5 = 80.
    group.RemoveCell(&a, false);
    EXPECT_FALSE(a.HasParent());
    EXPECT_EQ(C2DPoint(0, 75), c->GetPosition()) << "the children's block at the bottom of the widget";
    EXPECT_EQ(C2DPoint(0, 80), b.GetPosition());

    cell.RemoveChildCell(c);
    EXPECT_EQ(1, destroyed) << "owned, so destroyed";
    cell.RemoveAllCells();
    EXPECT_FALSE(b.HasParent());
}

TEST(WidgetLayoutCell, GoesAfterItsWidgetWithoutTouchingIt)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, HorizontalLayout);
    auto widget = std::make_unique<CTestWidget>();
    widget->SetSize(C2DSize(10, 10));
    int destroyed = 0;
    auto cell = std::make_unique<CWidgetLayoutCell>(*widget, 0, 0, 0, VerticalLayout);
    cell->AddCell(new Layout::Tests::CProbeCell(C2DSize(1, 1), &destroyed), CLayoutOptions(), true);
    Layout::Tests::CProbeCell other(C2DSize(5, 5));
    row.AddCell(cell.get(), CLayoutOptions(), false);
    row.AddCell(&other, CLayoutOptions(), false);
    row.Update();
    row.SetAutoUpdate(true);
    // The smaller cell is centred in whole pixels: (10 - 5) / 2 gives 2.
    EXPECT_EQ(C2DPoint(10, 2), other.GetPosition());

    // The widget dies before its cell, whose destructor must therefore leave it alone. The row
    // never owned the cell, yet drops it from the layout when it goes, and the other cell moves up
    // to the corner.
    widget.reset();
    cell.reset();
    EXPECT_EQ(1, destroyed) << "the owned child cell went with it";
    EXPECT_EQ(C2DSize(5, 5), row.GetSize());
    EXPECT_EQ(C2DPoint(0, 0), other.GetPosition());
}

// A light container 50 × 40 at (10, 10) of its host with two light children,
// laid out in a column with margins (2, 3) and spacing 1.
struct SLightColumn
{
    CTestWindow window;
    CTestWidget host;
    CBoxWidget container{C2DRectangle(0, 0, 50, 40)};
    CBoxWidget first{C2DRectangle(0, 0, 10, 10)};
    CBoxWidget second{C2DRectangle(0, 0, 20, 5)};
    CLightWidgetLayoutCell cell{container, 2, 3, 1, VerticalLayout};
    // Raw pointers, since the constructor hands both cells to `cell`, which owns them from then
    // on.
    CLightWidgetLayoutCell* firstCell = new CLightWidgetLayoutCell(first, 0, 0, 0, VerticalLayout);
    CLightWidgetLayoutCell* secondCell = new CLightWidgetLayoutCell(second, 0, 0, 0, VerticalLayout);

    SLightColumn()
    {
        host.SetSize(C2DSize(100, 100));
        EXPECT_TRUE(host.Create(window.Content()));
        container.SetHost(&host, nullptr);
        // False leaves the light widgets owned by this struct, not by the container.
        first.SetParent(&container, false);
        second.SetParent(&container, false);
        cell.AddCell(firstCell, LeftTop(), true);
        cell.AddCell(secondCell, LeftTop(), true);
        cell.Arrange(C2DPoint(10, 10));
        cell.SetAutoUpdate(true);
    }
};

TEST(LightWidgetLayoutCell, PlacesChildrenInTheWidgetsCoordinates)
{
    SLightColumn layout;
    EXPECT_EQ(C2DPoint(10, 10), layout.container.GetPosition());
    EXPECT_EQ(C2DSize(50, 40), layout.container.GetGraphics().GetSize()) << "its own size";
    EXPECT_EQ(C2DPoint(2, 3), layout.first.GetPosition());
    EXPECT_EQ(C2DPoint(2, 14), layout.second.GetPosition());
    // The container's (10, 10) plus the child's (2, 14).
    EXPECT_EQ(C2DPoint(12, 24), layout.second.GetAbsolutePosition());

    // The drawing takes the cell's size, here a flex share of the column.
    CLayoutOptions stretch = LeftTop();
    stretch.SetFlex(1.0f);
    layout.cell.RemoveCell(layout.secondCell, false);
    layout.cell.AddCell(layout.secondCell, stretch, true);
    // Of the height 40 the margins take 6, the spacing 1 and the first child 10, which leaves 23;
    // the width is not stretched.
    EXPECT_EQ(C2DSize(20, 23), layout.second.GetGraphics().GetSize());

    layout.cell.SetAutoSize(true);
    // Here the flex child counts with its own height of 5: 3 + 10 + 1 + 5 + 3 = 22, and the width
    // is 2 + 20 + 2 = 24.
    EXPECT_EQ(C2DSize(24, 22), layout.container.GetGraphics().GetSize()) << "follows its children";
}

TEST(LightWidgetLayoutCell, HidesItsWidgetWithItselfOrAlone)
{
    SLightColumn layout;
    layout.firstCell->SetVisible(false);
    EXPECT_FALSE(layout.first.IsVisible());
    EXPECT_EQ(C2DPoint(2, 3), layout.second.GetPosition()) << "the next child moves up";

    layout.secondCell->SetWidgetVisible(false);
    EXPECT_FALSE(layout.second.IsVisible());
    layout.firstCell->SetVisible(true);
    EXPECT_TRUE(layout.first.IsVisible());
    EXPECT_FALSE(layout.second.IsVisible()) << "hidden alone, it stays hidden";
    EXPECT_EQ(C2DPoint(2, 14), layout.second.GetPosition()) << "but keeps its room";

    layout.cell.SetVisible(false);
    EXPECT_FALSE(layout.container.IsVisible());
    // Its own cell is still set visible; hiding the cell above is enough.
    EXPECT_FALSE(layout.first.IsVisible());
}

} // namespace
} // namespace Orvex::GUI
