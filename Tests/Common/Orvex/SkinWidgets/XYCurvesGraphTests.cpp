/*
 * Checks a graph that plots one curve's value against another's, both taken at the same parameter
 * t. Each figure joins two curves through two viewers to one graphics object, which walks t from 0
 * to 1 and draws the points either singly or joined. A recording surface keeps the strokes, so
 * tests can compare their number, kind and coordinates. The remaining tests follow redraw requests
 * and extra pixels, paint a hosted widget, and compare a picture with a stored one.
 */
#include "Orvex/SkinWidgets/XYCurvesGraphics.h"
#include "Orvex/SkinWidgets/XYCurvesViewer.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/GUIWidgetsTesting.h"
#include "Common/Orvex/SkinWidgets/LineRecordingSurface.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/GoldenBitmap.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DFloatPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::Axis;
using Testing::CLineRecordingSurface;
using Testing::EStrokeKind;

constexpr float Pi = 3.14159265f;

/// A figure of two curves of t over the unit interval.
struct SFigure
{
    // The two functions are taken by value and moved on, and both curves get unit axes, so a value
    // v lies at position v.
    SFigure(std::function<float(float)> x, std::function<float(float)> y)
        : xCurve(Testing::MakeCurve(std::move(x), Axis(0, 1, 0), Axis(0, 1, 0))),
          yCurve(Testing::MakeCurve(std::move(y), Axis(0, 1, 0), Axis(0, 1, 0)))
    {
    }

    std::vector<CLineRecordingSurface::SStroke> Draw()
    {
        CLineRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        return surface.strokes;
    }

    // The curves come first because the viewers are built on them, and the graphics on the
    // viewers. Destruction runs the other way, so a curve outlives what was built on it.
    std::unique_ptr<Objects::CConstCaptureCurve> xCurve;
    std::unique_ptr<Objects::CConstCaptureCurve> yCurve;
    Controls::CCurveViewer xViewer{*xCurve};
    Controls::CCurveViewer yViewer{*yCurve};
    CXYCurvesGraphics graphics{xViewer, yViewer};
};

float Identity(float t)
{
    return t;
}

TEST(XYCurvesGraphics, DrawsTheDiagonalAsDotsAtTheDefaultPositionsCount)
{
    SFigure figure(Identity, Identity);
    EXPECT_EQ(1024, figure.graphics.GetPositionsCount());
    EXPECT_EQ(CXYCurvesGraphics::DotsStyle, figure.graphics.GetGraphStyle());
    // Up to 4 * (200 + 100) = 1200 positions fit this size, so the default of 1024 is drawn in
    // full.
    figure.graphics.SetSize(C2DSize(200, 100));
    const auto strokes = figure.Draw();
    ASSERT_EQ(1024u, strokes.size());
    for (const auto& stroke : strokes)
    {
        ASSERT_EQ(EStrokeKind::Point, stroke.kind);
        ASSERT_FALSE(stroke.floats);
    }
    // t = i / 1023 is at (int(199 t + 0.5), 99 - int(99 t + 0.5)).
    EXPECT_EQ(C2DFloatPoint(0, 99), strokes.front().points[0]);
    // For i = 512, 199 t + 0.5 is 100.1, cut to 100, and 99 t + 0.5 is 50.05, cut to 50, which
    // leaves 99 - 50 = 49.
    EXPECT_EQ(C2DFloatPoint(100, 49), strokes[512].points[0]);
    EXPECT_EQ(C2DFloatPoint(199, 0), strokes.back().points[0]);
}

TEST(XYCurvesGraphics, GraphStyleOneJoinsThePointsIntoOnePolyline)
{
    // Style 1 alone joins the points; 0, 2 and -1 all give dots. Anti-aliasing does not change the
    // kind of stroke, only whether its coordinates are floats.
    const struct
    {
        int style;
        bool antiAlias;
        EStrokeKind kind;
        size_t strokes;
    } cases[] = {
        {1, false, EStrokeKind::Polyline, 1}, {1, true, EStrokeKind::Polyline, 1}, {0, true, EStrokeKind::Point, 2},
        {2, false, EStrokeKind::Point, 2},    {-1, false, EStrokeKind::Point, 2},
    };
    for (const auto& c : cases)
    {
        SFigure figure(Identity, [](float t) { return 1.0f - t; });
        figure.graphics.SetSize(C2DSize(50, 40));
        figure.graphics.SetPositionsCount(2);
        figure.graphics.SetGraphStyle(static_cast<CXYCurvesGraphics::EGraphStyle>(c.style));
        figure.graphics.SetAntiAlias(c.antiAlias);
        figure.graphics.SetColor(Graphics::CColor{0, 90, 0});
        figure.graphics.SetPenStyle(3);
        const auto strokes = figure.Draw();
        ASSERT_EQ(c.strokes, strokes.size()) << c.style;
        // Points are gathered over all strokes, so one polyline of two points and two single dots
        // can be checked against the same list.
        std::vector<C2DFloatPoint> points;
        for (const auto& stroke : strokes)
        {
            EXPECT_EQ(c.kind, stroke.kind) << c.style;
            EXPECT_EQ(c.antiAlias, stroke.floats);
            EXPECT_EQ((Graphics::CColor{0, 90, 0}), stroke.color);
            EXPECT_EQ(3, stroke.style);
            points.insert(points.end(), stroke.points.begin(), stroke.points.end());
        }
        // t = 0 at the top-left corner, t = 1 at the bottom-right one, in
        // both forms: (u (W - 1), H - v (H - 1) - 1).
        EXPECT_EQ((std::vector<C2DFloatPoint>{C2DFloatPoint(0, 0), C2DFloatPoint(49, 39)}), points) << c.style;
    }
}

TEST(XYCurvesGraphics, PositionsCountIsHeldToTheWidgetAndBelowTwoDrawsNothing)
{
    // The getter returns the count as it was set, even -7 or 1000000; the limits apply when
    // drawing. A count of 800 is exactly the limit for this size and passes whole, while 0, 1 and
    // -7 leave nothing to draw.
    const struct
    {
        int count;
        size_t points;
    } cases[] = {{0, 0}, {1, 0}, {-7, 0}, {2, 2}, {700, 700}, {800, 800}, {1000000, 800}};
    for (const auto& c : cases)
    {
        SFigure figure(Identity, Identity);
        figure.graphics.SetSize(C2DSize(120, 80)); // at most 4 * (120 + 80) positions
        figure.graphics.SetPositionsCount(c.count);
        EXPECT_EQ(c.count, figure.graphics.GetPositionsCount());
        EXPECT_EQ(c.points, figure.Draw().size()) << c.count;
    }
}

TEST(XYCurvesGraphics, PositionsWithoutAFiniteValueLeaveAGap)
{
    // The y curve has no value between t = 0.4 and 0.6, and one far beyond its
    // axis at the end.
    const auto y = [](float t) {
        // Both comparisons are strict, so the values at 0.4 and 0.6 remain and, with eleven
        // positions, only t = 0.5 is lost.
        if (t > 0.4f && t < 0.6f)
            return std::numeric_limits<float>::quiet_NaN();
        // 1e30 is finite, so unlike the missing value it keeps its point and does not break the
        // run.
        return t > 0.95f ? 1e30f : t;
    };
    for (const bool antiAlias : {false, true})
    {
        SFigure figure(Identity, y);
        figure.graphics.SetSize(C2DSize(101, 101));
        figure.graphics.SetPositionsCount(11);
        figure.graphics.SetAntiAlias(antiAlias);
        EXPECT_EQ(10u, figure.Draw().size()) << "t = 0.5 left out";

        figure.graphics.SetGraphStyle(CXYCurvesGraphics::CurveStyle);
        const auto strokes = figure.Draw();
        // One polyline for t = 0 to 0.4 and another for 0.6 to 1, five points each. Joining them
        // would draw a line across the gap.
        ASSERT_EQ(2u, strokes.size());
        EXPECT_EQ(5u, strokes[0].points.size());
        ASSERT_EQ(5u, strokes[1].points.size());
        EXPECT_NEAR(60.0f, strokes[1].points[0].x, 1e-3f) << "the run starts again at t = 0.6";
        // The height is 101, so v = 0.6 lies at 101 - 60 - 1 = 40. The tolerance lets the same
        // check serve whole and float coordinates.
        EXPECT_NEAR(40.0f, strokes[1].points[0].y, 1e-3f);
        EXPECT_GT(-4e6f, strokes[1].points[4].y) << "far above, held where the surface still clips";
    }
}

TEST(XYCurvesGraphics, RedrawsOnChangesOnlyAndTellsTheExtraPixels)
{
    SFigure figure(Identity, Identity);
    figure.graphics.SetSize(C2DSize(40, 30));
    Graphics::Testing::CRedrawLog log(figure.graphics);
    // These five calls repeat the values that new graphics start with, so they must not ask for a
    // redraw.
    figure.graphics.SetColor(Graphics::CColor{0, 0, 0});
    figure.graphics.SetPenStyle(0);
    figure.graphics.SetGraphStyle(CXYCurvesGraphics::DotsStyle);
    figure.graphics.SetAntiAlias(false);
    figure.graphics.SetPositionsCount(1024);
    EXPECT_TRUE(log.requests.empty());
    figure.graphics.SetColor(Graphics::CColor{1, 0, 0});
    figure.graphics.SetPenStyle(2);
    figure.graphics.SetGraphStyle(CXYCurvesGraphics::CurveStyle);
    figure.graphics.SetAntiAlias(true);
    figure.graphics.SetPositionsCount(10);
    figure.xViewer.GetXConfig().SetReverse(true);
    // The y viewer moves to the x curve, which was built before it and lives longer. Changing the
    // curve has to redraw like the settings above.
    figure.yViewer.Connect(*figure.xCurve);
    // Seven changes were made; a lower bound leaves room for one that asks more than once.
    EXPECT_GE(log.requests.size(), 7u);
    for (const C2DRectangle& request : log.requests)
        EXPECT_EQ(C2DRectangle(0, 0, 40, 30), request);

    Testing::CCountingCommand extraPixelsChanges;
    figure.graphics.GetExtraPixelsChangedEventProvider().AddListener(extraPixelsChanges);
    figure.xViewer.GetYConfig().SetZoom(2.0f);
    figure.yViewer.GetYConfig().SetZoom(3.0f);
    figure.yViewer.GetXConfig().SetZoom(5.0f);
    figure.graphics.SetSize(C2DSize(40, 20));
    // Three zooms and the resize make four notices, including the zoom on the y viewer's parameter
    // axis.
    EXPECT_EQ(4, extraPixelsChanges.count);
    // Extra pixels are (zoom - 1) * size: (2 - 1) * 40 across and (3 - 1) * 20 down, both 40. The
    // zoom of 5 on t enters neither.
    EXPECT_EQ(40.0f, figure.graphics.GetXExtraPixels()) << "the x curve's value axis";
    EXPECT_EQ(40.0f, figure.graphics.GetYExtraPixels()) << "the y curve's value axis";
    figure.graphics.GetExtraPixelsChangedEventProvider().RemoveListener(&extraPixelsChanges);
}

TEST(XYCurvesViewer, TakesNoMouseAndDrawsItsFigure)
{
    auto xCurve = Testing::MakeCurve(Identity, Axis(0, 1, 0), Axis(0, 1, 0));
    auto yCurve = Testing::MakeCurve(Identity, Axis(0, 1, 0), Axis(0, 1, 0));
    Testing::THostedWidget<CXYCurvesViewer> hosted(Core::C2DPoint(30, 20), *xCurve, *yCurve);
    ASSERT_TRUE(hosted.created);
    CXYCurvesViewer& widget = *hosted.widget;
    EXPECT_FALSE(widget.IsHitTestEnabled());
    widget.GetGraphics().SetSize(C2DSize(50, 50));
    EXPECT_EQ(C2DSize(50, 50), widget.GetSize());
    EXPECT_EQ(0xFF000000u, hosted.Pixel(0, 49)) << "the black diagonal";
    // On 50 by 50 pixels the diagonal passes through (x, 49 - x), here 49 - 25 = 24.
    EXPECT_EQ(0xFF000000u, hosted.Pixel(25, 24));
    EXPECT_EQ(0xFFFFFFFFu, hosted.Pixel(0, 0)) << "the white root shows through";
}

TEST(XYCurvesGraphics, LooksAsItDid)
{
    // A Lissajous figure x = sin 2 pi t, y = sin 4 pi t over +-1: a figure of
    // eight lying on its side, anti-aliased as a curve on the left and as
    // 300 whole-pixel dots on the right.
    Graphics::Testing::CCanvas canvas(160, 80);
    canvas.Surface().SetFillColor(Graphics::CColor{255, 255, 255});
    // The background must be painted before the figures, since it covers the whole canvas.
    canvas.Surface().FillRectangle(C2DRectangle(0, 0, 160, 80));
    for (const bool curve : {true, false})
    {
        auto xCurve =
            Testing::MakeCurve([](float t) { return std::sin(2.0f * Pi * t); }, Axis(0, 1, 0), Axis(-1, 1, 0));
        auto yCurve =
            Testing::MakeCurve([](float t) { return std::sin(4.0f * Pi * t); }, Axis(0, 1, 0), Axis(-1, 1, 0));
        Controls::CCurveViewer xViewer(*xCurve);
        Controls::CCurveViewer yViewer(*yCurve);
        CXYCurvesGraphics graphics(xViewer, yViewer);
        // Each half of the canvas is 80 wide, so a figure of 76 moved by 2 leaves a margin of 2
        // pixels on every side.
        graphics.SetSize(C2DSize(76, 76));
        graphics.SetColor(Graphics::CColor{0, 0, 160});
        graphics.SetGraphStyle(curve ? CXYCurvesGraphics::CurveStyle : CXYCurvesGraphics::DotsStyle);
        graphics.SetAntiAlias(curve);
        // The size allows 4 * (76 + 76) = 608 positions, so the curve is drawn with 608 of its
        // 1024, while the 300 dots stay below the limit.
        graphics.SetPositionsCount(curve ? 1024 : 300);
        // Saving and restoring keeps the two moves apart; otherwise the second figure would start
        // at 2 + 82 = 84 and 4 pixels down.
        canvas.Surface().SaveState();
        canvas.Surface().Translate(Core::C2DPoint(curve ? 2 : 82, 2));
        graphics.Draw(canvas.Surface(), nullptr);
        canvas.Surface().RestoreState();
    }
    Tests::ExpectLooksLikeGolden(canvas.Bitmap(), "Common/Orvex/SkinWidgets/Golden/xy_curves.png", 8);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
