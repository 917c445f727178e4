/*
 * Checks how a curve becomes strokes: where its samples land, how many there are, when the line is
 * closed or split, and how bars, hits and redraws behave. `SParabola` bundles a curve, its viewer
 * and the graphics, and its `Draw` returns the strokes a recording surface took down, which
 * `ExpectPoints` compares with pixels worked out by hand. Squares of 101 pixels recur because
 * positions 0 to 1 then fall on pixels 0 to 100, so a position times 100 is a pixel.
 */
#include "Orvex/SkinWidgets/CurveGraphics.h"
#include "Orvex/SkinWidgets/GUICurveViewer.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/LineRecordingSurface.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DFloatPoint;
using Core::C2DSize;
using Testing::Axis;
using Testing::CLineRecordingSurface;
using Testing::EStrokeKind;

using Points = std::vector<C2DFloatPoint>;

/// x² / 100 over x from 0 to 100, values from 0 to 100 (default 25): the
/// positions of x 0, 25, 50, 75, 100 are 0, 0.0625, 0.25, 0.5625 and 1.
struct SParabola
{
    SParabola()
        : curve(Testing::MakeCurve([](float x) { return x * x / 100.0f; }, Axis(0, 100, 0), Axis(0, 100, 25)))
    {
    }
    // The viewer refers to the curve and the graphics to the viewer, so the members are declared,
    // and thus built, in that order and destroyed in reverse.
    std::unique_ptr<Objects::CConstCaptureCurve> curve;
    Controls::CCurveViewer viewer{*curve};
    CCurveGraphics graphics{&viewer};

    std::vector<CLineRecordingSurface::SStroke> Draw()
    {
        CLineRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        return surface.strokes;
    }
};

void ExpectPoints(const Points& expected, const std::vector<C2DFloatPoint>& actual)
{
    // A mismatch in length leaves this helper before the loop can index past the shorter list; the
    // calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ(expected[i].x, actual[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(expected[i].y, actual[i].y) << "point " << i;
    }
}

struct SCurveCase
{
    bool vertical;
    bool antiAlias;
    Points points;
};

TEST(CurveGraphics, StepSamplesLandWhereTheMappingPutsThem)
{
    // Flat, the row is 100 minus the value: at x 25 the value is 625 / 100 = 6.25, so row 93.75,
    // or 94 on whole pixels. Vertical, x runs down the rows and the value across the columns
    // without being flipped, so the same sample lies at (6.25, 25), or (6, 25).
    const SCurveCase cases[] = {
        {false, true, {{0, 100}, {25, 93.75f}, {50, 75}, {75, 43.75f}, {100, 0}}},
        {false, false, {{0, 100}, {25, 94}, {50, 75}, {75, 44}, {100, 0}}},
        {true, true, {{0, 0}, {6.25f, 25}, {25, 50}, {56.25f, 75}, {100, 100}}},
        {true, false, {{0, 0}, {6, 25}, {25, 50}, {56, 75}, {100, 100}}},
    };
    for (const SCurveCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "vertical " << test.vertical << " anti-aliased " << test.antiAlias);
        SParabola graph;
        // Five steps over 0 to 100 put the samples at x 0, 25, 50, 75 and 100, one for each point
        // of a case.
        graph.viewer.GetXConfig().SetStepsCount(5);
        graph.viewer.SetVertical(test.vertical);
        graph.graphics.SetAntiAlias(test.antiAlias);
        graph.graphics.SetSize(C2DSize(101, 101));
        const auto strokes = graph.Draw();
        // The last step is on the last pixel: no closing segment.
        ASSERT_EQ(1u, strokes.size());
        EXPECT_EQ(EStrokeKind::Polyline, strokes[0].kind);
        EXPECT_EQ(test.antiAlias, strokes[0].floats);
        ExpectPoints(test.points, strokes[0].points);
    }
}

TEST(CurveGraphics, AContinuousAxisTakesTheSampleRateAndClosesAtTheLastColumn)
{
    SParabola graph;
    // Half a sample a pixel over 100 pixels makes 50 samples two columns apart, the last at column
    // 98. That is one short of the last column, 99, so a separate line has to close the curve.
    graph.graphics.SetSampleRate(0.5f);
    graph.graphics.SetSize(C2DSize(100, 101));
    graph.graphics.SetColor(Graphics::CColor{0, 0, 200});
    graph.graphics.SetPenStyle(2);
    const auto strokes = graph.Draw();
    ASSERT_EQ(2u, strokes.size());
    ASSERT_EQ(50u, strokes[0].points.size());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(2.0f * static_cast<float>(i), strokes[0].points[static_cast<std::size_t>(i)].x);
    EXPECT_EQ(EStrokeKind::Line, strokes[1].kind);
    // The closing line starts at the last sample, which leaves no gap, and ends on row 0, where
    // the maximum lies. It has to carry the same colour and pen style as the curve, as checked
    // below.
    ExpectPoints({strokes[0].points.back(), {99, 0}}, strokes[1].points);
    EXPECT_EQ((Graphics::CColor{0, 0, 200}), strokes[1].color);
    EXPECT_EQ(2, strokes[1].style);
}

TEST(CurveGraphics, BarsStandOnTheDefaultValueAndABarOnItIsAPoint)
{
    // x from 0 to 100 over itself: the bar at x 25 ends on the base (25).
    // Whole steps on a 101-pixel square land on the same pixels either way.
    struct SBarCase
    {
        bool vertical;
        std::vector<CLineRecordingSurface::SStroke> bars;
    };
    // The base is the default value of the y axis, 25: row 100 - 25 = 75 when flat, column 25 when
    // vertical. The bar at x 0 therefore hangs below the base, from row 75 to 100, and the one at
    // x 100 rises from row 75 to 0.
    const SBarCase cases[] = {
        {false,
         {{EStrokeKind::Line, false, {{0, 75}, {0, 100}}, {}, 0},
          {EStrokeKind::Point, false, {{25, 75}}, {}, 0},
          {EStrokeKind::Line, false, {{50, 75}, {50, 50}}, {}, 0},
          {EStrokeKind::Line, false, {{75, 75}, {75, 25}}, {}, 0},
          {EStrokeKind::Line, false, {{100, 75}, {100, 0}}, {}, 0}}},
        {true,
         {{EStrokeKind::Line, false, {{25, 0}, {0, 0}}, {}, 0},
          {EStrokeKind::Point, false, {{25, 25}}, {}, 0},
          {EStrokeKind::Line, false, {{25, 50}, {50, 50}}, {}, 0},
          {EStrokeKind::Line, false, {{25, 75}, {75, 75}}, {}, 0},
          {EStrokeKind::Line, false, {{25, 100}, {100, 100}}, {}, 0}}},
    };
    for (const SBarCase& test : cases)
        for (const bool antiAlias : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "vertical " << test.vertical << " anti-aliased " << antiAlias);
            auto curve = Testing::MakeCurve([](float x) { return x; }, Axis(0, 100, 0), Axis(0, 100, 25));
            Controls::CCurveViewer viewer(*curve);
            viewer.GetXConfig().SetStepsCount(5);
            viewer.SetVertical(test.vertical);
            CCurveGraphics graphics(&viewer);
            graphics.SetGraphStyle(1);
            graphics.SetAntiAlias(antiAlias);
            graphics.SetSize(C2DSize(101, 101));
            CLineRecordingSurface surface;
            graphics.Draw(surface, nullptr);
            ASSERT_EQ(test.bars.size(), surface.strokes.size());
            for (std::size_t i = 0; i < test.bars.size(); ++i)
            {
                // Only the kind and the points of the table are compared; whether a stroke has
                // float coordinates is checked against `antiAlias`, as each row serves both
                // settings.
                EXPECT_EQ(test.bars[i].kind, surface.strokes[i].kind) << "bar " << i;
                EXPECT_EQ(antiAlias, surface.strokes[i].floats) << "bar " << i;
                ExpectPoints(test.bars[i].points, surface.strokes[i].points);
            }
        }
}

TEST(CurveGraphics, DrawsNothingWithoutTwoSamplesOrTwoPixels)
{
    struct SEmptyCase
    {
        const char* what;
        C2DSize size;
        float sampleRate;
        int steps;
    };
    // The first three cases yield fewer than two samples. The others have a side of one pixel or
    // none, and there a high sample rate or five steps do not help.
    const SEmptyCase cases[] = {
        {"sample rate 0, continuous", C2DSize(100, 100), 0.0f, -1},
        {"negative sample rate", C2DSize(100, 100), -1.0f, -1},
        {"one step", C2DSize(100, 100), 1.0f, 1},
        {"one pixel wide, discrete", C2DSize(1, 100), 1.0f, 5},
        {"one pixel wide, continuous at 4 samples a pixel", C2DSize(1, 100), 4.0f, -1},
        {"one pixel high, continuous", C2DSize(100, 1), 4.0f, -1},
        {"empty", C2DSize(0, 0), 1.0f, -1},
    };
    for (const SEmptyCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        SParabola graph;
        graph.viewer.GetXConfig().SetStepsCount(test.steps);
        graph.graphics.SetSampleRate(test.sampleRate);
        graph.graphics.SetSize(test.size);
        EXPECT_TRUE(graph.Draw().empty());
        // What draws nothing must not be hit either, not even at its first pixel.
        EXPECT_FALSE(graph.graphics.HitTest(Core::C2DPoint(0, 0)));
    }
}

TEST(CurveGraphics, SamplesThatAreNotNumbersSplitTheCurve)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The bounds lie halfway between whole x values, so a small rounding error in a sample cannot
    // move it across. At one sample per column, columns 40 to 60 drop out, leaving 0 to 39 and 61
    // to 100, 40 points each.
    auto curve = Testing::MakeCurve([nan](float x) { return x > 39.5f && x < 60.5f ? nan : x; }, Axis(0, 100, 0),
                                    Axis(0, 100, 0));
    Controls::CCurveViewer viewer(*curve);
    CCurveGraphics graphics(&viewer);
    graphics.SetSize(C2DSize(101, 101));
    for (const bool antiAlias : {false, true})
    {
        graphics.SetAntiAlias(antiAlias);
        CLineRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        // Exactly two strokes also means that no line bridges the gap, and that the second part,
        // ending on the last column, needs no closing line.
        ASSERT_EQ(2u, surface.strokes.size());
        EXPECT_EQ(40u, surface.strokes[0].points.size());
        EXPECT_EQ(39.0f, surface.strokes[0].points.back().x);
        EXPECT_EQ(40u, surface.strokes[1].points.size());
        EXPECT_EQ(61.0f, surface.strokes[1].points.front().x);
    }
}

TEST(CurveGraphics, SampleCountsStayWithinFourAPixel)
{
    SParabola graph;
    graph.graphics.SetSize(C2DSize(50, 50));
    // The limit is 4 * 50 = 200 samples. A rate this large times the width is far beyond the range
    // of an int, so the count has to be limited before it is used as one.
    graph.graphics.SetSampleRate(1e30f);
    auto strokes = graph.Draw();
    ASSERT_EQ(1u, strokes.size());
    EXPECT_EQ(200u, strokes[0].points.size());
    EXPECT_EQ(50.0f, strokes[0].points.back().x) << "the samples still span the axis";

    graph.graphics.SetSampleRate(1.0f);
    // A stepped axis is held to the same 200 samples, even with about a billion steps, and its
    // samples still end on the last column, 49.
    graph.viewer.GetXConfig().SetStepsCount(1 << 30);
    strokes = graph.Draw();
    // The accumulated steps may end a hair short of the last column, which
    // then gets its closing segment.
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(200u, strokes[0].points.size());
    EXPECT_EQ(49.0f, strokes[0].points.back().x);
}

TEST(CurveGraphics, HitsTheRowsAroundTheCurveOrTheBar)
{
    SParabola graph;
    // The curve takes hits from two rows above its own to one row below: 73 to 76 for row 75. Rows
    // 70 to 80 are tried to see both limits.
    graph.graphics.SetSize(C2DSize(101, 101));
    // At x 50 the curve is at row 75; the base line at row 75 too, so use x 100 (row 0).
    for (int row = 70; row <= 80; ++row)
        EXPECT_EQ(row >= 73 && row <= 76, graph.graphics.HitTest(Core::C2DPoint(50, row))) << "row " << row;
    // As a bar the graph takes hits all the way between base and value: rows 0 to 75 at x 100,
    // where the value is 100, and rows 75 to 100 at x 0, where it is 0.
    graph.graphics.SetGraphStyle(1);
    EXPECT_TRUE(graph.graphics.HitTest(Core::C2DPoint(100, 0)));
    EXPECT_TRUE(graph.graphics.HitTest(Core::C2DPoint(100, 74)));
    EXPECT_FALSE(graph.graphics.HitTest(Core::C2DPoint(100, 80)));
    EXPECT_TRUE(graph.graphics.HitTest(Core::C2DPoint(0, 90)));
    // Row 101 is just below the last row of a widget 101 pixels high.
    EXPECT_FALSE(graph.graphics.HitTest(Core::C2DPoint(0, 101)));
}

TEST(CurveGraphics, RedrawsOnChangesOnlyAndTellsTheExtraPixels)
{
    SParabola graph;
    graph.graphics.SetSize(C2DSize(40, 30));
    // The setters up to the first check repeat the values a new graph already has, so they must
    // not ask for a redraw.
    Graphics::Testing::CRedrawLog log(graph.graphics);
    graph.graphics.SetColor(Graphics::CColor{0, 0, 0});
    graph.graphics.SetPenStyle(0);
    graph.graphics.SetGraphStyle(0);
    graph.graphics.SetAntiAlias(false);
    graph.graphics.SetSampleRate(1.0f);
    // A NaN is unequal to everything, itself included, so a plain test for a changed value would
    // take it for a change; no redraw may follow.
    graph.graphics.SetSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.requests.empty());
    graph.graphics.SetColor(Graphics::CColor{0, 1, 0});
    graph.graphics.SetPenStyle(1);
    graph.graphics.SetGraphStyle(1);
    graph.graphics.SetAntiAlias(true);
    graph.graphics.SetSampleRate(2.0f);
    // Five real changes, one request each, every one for the whole widget.
    EXPECT_EQ(std::vector<Core::C2DRectangle>(5, Core::C2DRectangle(0, 0, 40, 30)), log.requests);

    Testing::CCountingCommand extraPixelsChanges;
    graph.graphics.GetExtraPixelsChangedEventProvider().AddListener(extraPixelsChanges);
    // Emptied so that the check below sees only requests that the zooms caused.
    log.requests.clear();
    graph.viewer.GetXConfig().SetZoom(2.0f);
    graph.viewer.GetYConfig().SetZoom(3.0f);
    EXPECT_EQ(2, extraPixelsChanges.count);
    EXPECT_FALSE(log.requests.empty()) << "a zoom redraws";
    // The extra pixels are what the zoomed graph has beyond the widget, size * (zoom - 1): 40 * (2
    // - 1) = 40 across and 30 * (3 - 1) = 60 down.
    EXPECT_EQ(40.0f, graph.graphics.GetXExtraPixels());
    EXPECT_EQ(60.0f, graph.graphics.GetYExtraPixels());
    // The extra pixels depend on the size too, so a new width alone raises the event once more.
    graph.graphics.SetSize(C2DSize(50, 30));
    EXPECT_EQ(3, extraPixelsChanges.count);
    // The command is declared after the graph and so destroyed before it; taking it off the list
    // keeps the provider from holding a dangling listener.
    graph.graphics.GetExtraPixelsChangedEventProvider().RemoveListener(&extraPixelsChanges);
}

TEST(GUICurveViewer, TakesNoMouseAndDrawsItsCurve)
{
    auto curve = Testing::MakeCurve([](float x) { return x; }, Axis(0, 1, 0), Axis(0, 1, 0));
    CGUICurveViewer widget(*curve);
    EXPECT_FALSE(widget.IsHitTestEnabled());
    widget.GetGraphics().SetSize(C2DSize(10, 10));
    CLineRecordingSurface surface;
    widget.GetGraphics().Draw(surface, nullptr);
    // One stroke means that the polyline reached the last column by itself, with no closing line.
    EXPECT_EQ(1u, surface.strokes.size());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
