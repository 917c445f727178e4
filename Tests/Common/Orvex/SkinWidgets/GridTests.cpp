/*
 * Checks where a parameter grid puts its lines, in which order and colour, and when it asks to be
 * redrawn. A fixture feeds two parameters through their viewer configurations into the grid
 * graphics, and a draw goes to a surface that records strokes instead of painting them. The
 * expected lists hold pixel columns or rows in drawing order, so they pin the walk away from the
 * origin as well as the places. The last test goes through the two grid widgets instead of the
 * bare graphics.
 */
#include "Orvex/SkinWidgets/GUICurveGridViewer.h"
#include "Orvex/SkinWidgets/GUIGrid.h"
#include "Orvex/SkinWidgets/GridGraphics.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/LineRecordingSurface.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Testing::Axis;
using Testing::CLineRecordingSurface;
using Columns = std::vector<int>;

// The three colours must stay distinct, since the filters tell the kind of a line by its colour
// alone.
const Graphics::CColor Main{0, 0, 255};
const Graphics::CColor Subdivision{0, 200, 0};
const Graphics::CColor Origin{255, 0, 0};

/// A grid over two parameters, 0 to 100 with their defaults at 0 unless
/// given, each kind of line in its own colour.
struct SGrid
{
    explicit SGrid(const Objects::CParamInfo& xAxis = Axis(0, 100, 0),
                   const Objects::CParamInfo& yAxis = Axis(0, 100, 0))
        : x(xAxis), y(yAxis)
    {
        graphics.SetColor(Main);
        graphics.SetSubdivColor(Subdivision);
        graphics.SetOriginColor(Origin);
        // With 101 pixels a position p lands on pixel 100 × p, so a quarter of the range is
        // exactly 25.
        graphics.SetSize(C2DSize(101, 101));
    }
    /// What a draw strokes.
    struct SDrawing
    {
        // Copied out of the surface, so a drawing can be examined after the surface that recorded
        // it is gone.
        std::vector<CLineRecordingSurface::SStroke> strokes;
        Columns LinesAt(bool vertical, const Graphics::CColor& color) const
        {
            return CLineRecordingSurface::LinesAt(strokes, vertical, color);
        }
    };
    SDrawing Draw()
    {
        CLineRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        return SDrawing{surface.strokes};
    }

    // The order of these members matters: the configurations are built from the parameters and the
    // graphics from the addresses of the configurations, and members are initialised in the order
    // of their declaration.
    Objects::CParamInfo x;
    Objects::CParamInfo y;
    Controls::CParamViewerConfig xConfig{x};
    Controls::CParamViewerConfig yConfig{y};
    CGridGraphics graphics{&xConfig, &yConfig};
};

TEST(GridGraphics, ColumnsStartAtTheOriginAndTheOriginLineComesLast)
{
    struct SColumnsCase
    {
        // Zero selects the zoomed set-up with a fractional number of steps in view.
        int steps;
        int subdivisions;
        Columns main;
        Columns subdivision;
    };
    // Five steps make four cells of 25 pixels. Three subdivisions split a cell at 6.25, 12.5 and
    // 18.75, and they are listed from the far side of the cell back toward the origin: 19, 12, 6,
    // then 44, 37, 31 for the next cell.
    const SColumnsCase cases[] = {
        {5, 0, {25, 50, 75, 100}, {}},
        {5, 1, {25, 50, 75, 100}, {12, 37, 62, 87}},
        {5, 3, {25, 50, 75, 100}, {19, 12, 6, 44, 37, 31, 69, 62, 56, 94, 87, 81}},
        // Fractional steps are not rounded: cells of 0.4 × 100 pixels.
        {0, 0, {40, 80}, {}},
    };
    for (const SColumnsCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.steps << " steps, " << test.subdivisions << " subdivisions");
        SGrid grid;
        if (test.steps > 0)
            grid.xConfig.SetStepsCount(test.steps);
        else
        {
            // Six steps have five cells, of which zoom 2 leaves 2.5 in view, hence 3.5 steps. A
            // cell is 1 / 2.5 = 0.4 of the view, so lines fall at 40 and 80, and the next one at
            // 120 is outside.
            grid.xConfig.SetFixedSteps(true);
            grid.xConfig.SetStepsCount(6);
            grid.xConfig.SetZoom(2.0f);
            ASSERT_EQ(3.5f, grid.xConfig.GetStepsCountInView());
        }
        // With the rows off, the vertical origin line is the final stroke, which the checks of the
        // last stroke below rely on.
        grid.graphics.SetYParamInfo(false);
        grid.graphics.SetXSubdivCount(test.subdivisions);
        const SGrid::SDrawing surface = grid.Draw();
        EXPECT_EQ(test.main, surface.LinesAt(true, Main));
        EXPECT_EQ(test.subdivision, surface.LinesAt(true, Subdivision));
        EXPECT_EQ(Columns{0}, surface.LinesAt(true, Origin));
        ASSERT_FALSE(surface.strokes.empty());
        EXPECT_EQ(Origin, surface.strokes.back().color);
        EXPECT_EQ(101.0f, surface.strokes.back().points[1].y) << "lines run over the whole height";
    }
}

TEST(GridGraphics, RowsRiseFromTheOriginOnLogAxes)
{
    // Log axes from 20 to 20000: x from its default 20 at position 0, y from
    // 200 at 1/3; four steps put a line at every decade.
    SGrid grid(Axis(20, 20000, 20), Axis(20, 20000, 200));
    // Positions 0 to 1 span 99 pixels here, so a third is 33. Rows count from the top, which puts
    // the y origin at 99 - 33 = 66.
    grid.graphics.SetSize(C2DSize(100, 100));
    grid.xConfig.SetLogScale(true);
    grid.yConfig.SetLogScale(true);
    grid.xConfig.SetStepsCount(4);
    grid.yConfig.SetStepsCount(4);
    grid.graphics.SetYSubdivCount(1);
    const SGrid::SDrawing surface = grid.Draw();
    EXPECT_EQ((Columns{33, 66, 99}), surface.LinesAt(true, Main));
    // From the origin at row 66 the walk first goes up, to 33 and 0, and then down to 99.
    EXPECT_EQ((Columns{33, 0, 99}), surface.LinesAt(false, Main));
    // Each subdivision halves its cell toward the origin: 17 pixels.
    EXPECT_EQ((Columns{50, 17, 82}), surface.LinesAt(false, Subdivision));
    EXPECT_EQ((Columns{66}), surface.LinesAt(false, Origin));
    // The horizontal origin line comes after the columns, before the rows.
    std::size_t firstRow = 0;
    // A column runs from y 0 to the full height of 100, while a row has the same y at both ends,
    // so this stops at the first row.
    while (surface.strokes[firstRow].points[0].y == 0.0f && surface.strokes[firstRow].points[1].y == 100.0f)
        ++firstRow;
    EXPECT_EQ(Origin, surface.strokes[firstRow].color);
    EXPECT_EQ(66.0f, surface.strokes[firstRow].points[0].y);
}

TEST(GridGraphics, AContinuousAxisHasALineInEveryColumnAndAnAxisOffHasNone)
{
    SGrid grid;
    grid.graphics.SetSize(C2DSize(20, 10));
    grid.yConfig.SetStepsCount(3);
    // Left of the origin, position -1/19 still rounds (toward zero) to column 0.
    Columns every;
    for (int column = 1; column < 20; ++column)
        every.push_back(column);
    every.push_back(0);
    SGrid::SDrawing surface = grid.Draw();
    EXPECT_EQ(every, surface.LinesAt(true, Main));
    EXPECT_EQ(Columns{0}, surface.LinesAt(true, Origin));

    grid.graphics.SetXParamInfo(false);
    surface = grid.Draw();
    for (const CLineRecordingSurface::SStroke& stroke : surface.strokes)
        EXPECT_EQ(stroke.points[0].y, stroke.points[1].y) << "only rows";
    // Position 0 is the bottom row, 10 - 1 = 9; switching the x axis off leaves the origin line of
    // y in place.
    EXPECT_EQ(Columns{9}, surface.LinesAt(false, Origin));
}

TEST(GridGraphics, OriginsThatAreNotNumbersOrFarAwayStillEnd)
{
    // A log scale with its default below the range: the default has no position.
    SGrid noOrigin(Axis(20, 20000, 0), Axis(0, 100, 0));
    noOrigin.xConfig.SetLogScale(true);
    noOrigin.yConfig.SetStepsCount(5);
    // Confirms the premise: the logarithm of 0 is not finite, so there is no place to start the
    // columns from.
    ASSERT_FALSE(std::isfinite(noOrigin.xConfig.GetDefaultPosition(false)));
    SGrid::SDrawing surface = noOrigin.Draw();
    EXPECT_TRUE(surface.LinesAt(true, Main).empty());
    EXPECT_TRUE(surface.LinesAt(true, Origin).empty());
    EXPECT_EQ((Columns{75, 50, 25, 0}), surface.LinesAt(false, Main)) << "the other axis is drawn";

    // A default so far left that adding a step no longer moves the position.
    SGrid farAway(Axis(0, 100, -1e12f));
    farAway.graphics.SetYParamInfo(false);
    // -1e12 over a range of 100 is position -1e10, where neighbouring floats are 1024 apart and a
    // step of one pixel, 0.01, is lost. Stepping from there would never arrive in the view.
    const float origin = farAway.xConfig.GetDefaultPosition(false);
    ASSERT_EQ(origin + 0.01f, origin);
    surface = farAway.Draw();
    const Columns columns = surface.LinesAt(true, Main);
    // The view must still be filled from its left edge to column 100, although the origin itself
    // is unreachable by steps.
    ASSERT_GE(columns.size(), 100u);
    EXPECT_LE(columns.front(), 1);
    EXPECT_EQ(100, columns.back());

    // More steps than a float position can tell apart.
    SGrid dense;
    dense.xConfig.SetStepsCount(1 << 30);
    dense.graphics.SetYParamInfo(false);
    surface = dense.Draw();
    // The bound is 2 × (4 × 101 + 2) = 812 lines, so the work depends on the width in pixels and
    // not on the 2^30 steps.
    EXPECT_LE(surface.LinesAt(true, Main).size(), 2u * (4u * 101u + 2u)) << "each way";
}

TEST(GridGraphics, RedrawsOnChangesOnlyAndTellsTheExtraPixels)
{
    SGrid grid;
    Graphics::Testing::CRedrawLog log(grid.graphics);
    // These calls repeat the values the grid already has, so none of them may request a redraw.
    grid.graphics.SetColor(Main);
    grid.graphics.SetSubdivColor(Subdivision);
    grid.graphics.SetOriginColor(Origin);
    grid.graphics.SetPenStyle(0);
    grid.graphics.SetSubdivPenStyle(0);
    grid.graphics.SetOriginPenStyle(0);
    grid.graphics.SetXSubdivCount(0);
    grid.graphics.SetYSubdivCount(0);
    grid.graphics.SetXParamInfo(true);
    grid.graphics.SetYParamInfo(true);
    EXPECT_TRUE(log.requests.empty());
    // Two real changes, each answered by one request for the whole 101 × 101 area.
    grid.graphics.SetXSubdivCount(2);
    grid.graphics.SetOriginPenStyle(1);
    EXPECT_EQ(std::vector<Core::C2DRectangle>(2, Core::C2DRectangle(0, 0, 101, 101)), log.requests);

    Testing::CCountingCommand extraPixelsChanges;
    grid.graphics.GetExtraPixelsChangedEventProvider().AddListener(extraPixelsChanges);
    log.requests.clear();
    // Zoom 2 makes the x axis twice as wide as the view, which leaves 101 pixels beyond it; y is
    // not zoomed and has none.
    grid.xConfig.SetZoom(2.0f);
    EXPECT_EQ(1, extraPixelsChanges.count);
    EXPECT_FALSE(log.requests.empty());
    EXPECT_EQ(101.0f, grid.graphics.GetXExtraPixels());
    EXPECT_EQ(0.0f, grid.graphics.GetYExtraPixels());
    // The counter is declared after the grid and so destroyed before it; it has to leave the
    // provider first.
    grid.graphics.GetExtraPixelsChangedEventProvider().RemoveListener(&extraPixelsChanges);
}

TEST(GridWidgets, TakeNoMouseAndDrawTheirAxes)
{
    Objects::CParamInfo x = Axis(0, 100, 0);
    Objects::CParamInfo y = Axis(0, 100, 50);
    CGUIGrid grid(x, y);
    grid.GetXConfig().SetStepsCount(5);
    grid.GetYConfig().SetStepsCount(3);
    grid.GetGraphics().SetSize(C2DSize(101, 101));
    CLineRecordingSurface surface;
    grid.GetGraphics().Draw(surface, nullptr);
    EXPECT_FALSE(grid.IsHitTestEnabled());
    // No colours are set here, so main and origin lines are both black and share a list: the
    // origin comes last among the columns (0) and first among the rows (50).
    const Graphics::CColor black{0, 0, 0};
    EXPECT_EQ((Columns{25, 50, 75, 100, 0}), surface.LinesAt(true, black));
    EXPECT_EQ((Columns{50, 0, 100}), surface.LinesAt(false, black));

    auto curve = Testing::MakeCurve([](float value) { return value; }, Axis(0, 100, 0), Axis(0, 100, 50));
    CGUICurveGridViewer curveGrid(*curve);
    EXPECT_FALSE(curveGrid.IsHitTestEnabled());
    curveGrid.GetViewer().GetYConfig().SetStepsCount(3);
    curveGrid.GetGraphics().SetSize(C2DSize(101, 101));
    CLineRecordingSurface curveSurface;
    curveGrid.GetGraphics().Draw(curveSurface, nullptr);
    EXPECT_EQ((Columns{50, 0, 100}), curveSurface.LinesAt(false, black));
    EXPECT_EQ(102u, curveSurface.LinesAt(true, black).size()) << "a continuous x axis: 1 to 100, 0 twice";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
