// The data-viewer elements, each opened as the parser opens it on a handler
// over fresh skin data, then one skin drawn in a window.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinWidgets/GUICurveViewer.h"
#include "Orvex/SkinWidgets/GUIGrid.h"
#include "Orvex/SkinWidgets/GUIRuler.h"
#include "Orvex/SkinWidgets/XYCurvesViewer.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace Orvex::SkinEngine {
namespace {

using DataModel::GUIWidgets::CGUICurveViewer;
using DataModel::GUIWidgets::CGUIRuler;
using DataModel::GUIWidgets::CXYCurvesGraphics;
using DataModel::GUIWidgets::CXYCurvesViewer;
using Testing::CHandlerBench;
using Testing::COpen;

TEST(SkinViewerElements, TheCurveGraphDrawsBarsOnlyForTheExactWord)
{
    // A null style stands for leaving the attribute out. The comparison is exact, so "BARGRAPH" is
    // taken like an unknown word and falls back to style 0 without failing the element.
    const struct
    {
        const char* style;
        int expected;
    } cases[] = {{nullptr, 0}, {"bargraph", 1}, {"BARGRAPH", 0}, {"bars", 0}};
    for (const auto& c : cases)
    {
        Testing::CElementBench elements;
        auto* graph =
            c.style != nullptr
                ? elements.Open<CGUICurveViewer>(&CSkinUIElementsHandler::OpenCurveGraph, {{"graph_style", c.style}})
                : elements.Open<CGUICurveViewer>(&CSkinUIElementsHandler::OpenCurveGraph, {});
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetGraphics().GetGraphStyle(), c.expected) << (c.style ? c.style : "(none)");
        // Anti-aliasing is on by default, whatever the style.
        EXPECT_TRUE(graph->GetGraphics().GetAntiAlias());
    }
}

TEST(SkinViewerElements, TheCurveGraphPublishesItsAntiAliasingAndExtraPixels)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    // Identifiers are announced before the element opens, because only those the skin uses are
    // published. "g.y_extra_pixels" is left out on purpose and is checked to be absent at the end.
    bench.Use({"g.anti_alias", "g.x_extra_pixels"});
    auto* graph = elements.Open<CGUICurveViewer>(&CSkinUIElementsHandler::OpenCurveGraph,
                                                 {{"id", "g"}, {"width", "80"}, {"x_zoom", "1.5"}});
    ASSERT_NE(graph, nullptr);
    // A height that isn't given stays 0 in the graphics.
    EXPECT_EQ(graph->GetGraphics().GetSize(), Core::C2DSize(80, 0));

    DataModel::ParamObject* antiAlias = bench.WritableParam("g.anti_alias");
    ASSERT_NE(antiAlias, nullptr);
    EXPECT_EQ(antiAlias->GetValue(), 1.0f);
    // The parameter isn't just a copy of the setting: writing it reaches the graph at once.
    antiAlias->SetValue(0.0f);
    EXPECT_FALSE(graph->GetGraphics().GetAntiAlias());

    DataModel::ConstParamObject* pixels = bench.Param("g.x_extra_pixels");
    ASSERT_NE(pixels, nullptr);
    // Param() finds it below while WritableParam() doesn't, which is how a read-only parameter
    // shows here.
    EXPECT_EQ(bench.WritableParam("g.x_extra_pixels"), nullptr) << "read only";
    EXPECT_EQ(pixels->GetConstInfo().GetType(), 1);
    // This is 2 to the power of 31. The largest 32-bit int, 2147483647, can't be held by a float
    // and rounds up to it.
    EXPECT_EQ(pixels->GetConstInfo().GetMax(), 2147483648.0f);
    // Compared with the graph's own number, so the test doesn't repeat how extra pixels follow
    // from the zoom of 1.5.
    EXPECT_EQ(pixels->GetValue(), graph->GetGraphics().GetXExtraPixels());
    EXPECT_EQ(bench.Param("g.y_extra_pixels"), nullptr) << "not used by the skin";
}

TEST(SkinViewerElements, AViewerWithoutIdPublishesNothing)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    // These are the names that an empty identifier would give if it were simply joined with the
    // suffixes. They are marked as used, so their absence can't be put down to nobody asking for
    // them.
    bench.Use({".anti_alias", ".x_extra_pixels", ".positions_count"});
    ASSERT_NE(elements.Open<CXYCurvesViewer>(&CSkinUIElementsHandler::OpenXYCurvesGraph, {}), nullptr);
    for (const char* id : {".anti_alias", ".x_extra_pixels", ".positions_count"})
        EXPECT_EQ(bench.Param(id), nullptr) << id;
}

TEST(SkinViewerElements, ViewersThatZoomPublishTheirExtraPixels)
{
    // The grids and the colormap plot publish both extra pixel counts; scales and rulers publish
    // neither, though the skin asks for them in all rows.
    const struct
    {
        const char* element;
        COpen open;
        bool publishes;
    } cases[] = {
        {"CURVE_GRID", &CSkinUIElementsHandler::OpenCurveGrid, true},
        {"GRID", &CSkinUIElementsHandler::OpenGrid, true},
        {"SURFACE_COLORMAP_2DPLOT", &CSkinUIElementsHandler::OpenSurfaceColormap2DPlot, true},
        {"CURVE_XSCALE", &CSkinUIElementsHandler::OpenCurveXscale, false},
        {"CURVE_YSCALE", &CSkinUIElementsHandler::OpenCurveYscale, false},
        {"RULER", &CSkinUIElementsHandler::OpenRuler, false},
        {"COLOR_SCALE", &CSkinUIElementsHandler::OpenColorScale, false},
    };
    for (const auto& c : cases)
    {
        Testing::CElementBench elements;
        CHandlerBench& bench = elements.bench;
        bench.Use({"v.x_extra_pixels", "v.y_extra_pixels", "v.anti_alias"});
        // The rows open different classes, so the widget is taken by its common interface.
        GUI::ILightWidget* widget =
            elements.Open<GUI::ILightWidget>(c.open, {{"id", "v"}, {"width", "40"}, {"height", "30"}});
        ASSERT_NE(widget, nullptr) << c.element;
        EXPECT_EQ(widget->GetGraphics().GetSize(), Core::C2DSize(40, 30)) << c.element;
        for (const char* id : {"v.x_extra_pixels", "v.y_extra_pixels"})
            EXPECT_EQ(bench.Param(id) != nullptr, c.publishes) << c.element << " " << id;
        // None of these publishes anti-aliasing, even where the extra pixels are published; that
        // is left to the graphs.
        EXPECT_EQ(bench.Param("v.anti_alias"), nullptr) << c.element;
    }
}

TEST(SkinViewerElements, TheXYCurvesGraphDrawsDotsOf1024PositionsByDefault)
{
    Testing::CElementBench elements;
    CHandlerBench& bench = elements.bench;
    bench.Use({"xy.graph_style", "xy.positions_count", "xy.x_curve.orientation"});
    // "Curve" with a capital is not the word "curve", so the graph keeps its default, dots. The
    // positions count isn't given and shows its default too.
    auto* dots = elements.Open<CXYCurvesViewer>(
        &CSkinUIElementsHandler::OpenXYCurvesGraph,
        {{"id", "xy"}, {"graph_style", "Curve"}, {"x_curve.orientation", "vertical"}});
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->GetGraphics().GetGraphStyle(), CXYCurvesGraphics::DotsStyle);
    EXPECT_EQ(dots->GetGraphics().GetPositionsCount(), 1024);

    DataModel::ParamObject* style = bench.WritableParam("xy.graph_style");
    ASSERT_NE(style, nullptr);
    char* text = nullptr;
    // The text is allocated for the caller, who has to free it with delete[]. The display text of
    // value 1 is "Curve", although the attribute is written "curve".
    style->GetConstInfo().GetValueToText()->GetText(1.0f, &text);
    EXPECT_STREQ(text, "Curve");
    delete[] text;
    // Style and positions count can be changed after opening, and the graph follows without being
    // opened again.
    style->SetValue(1.0f);
    EXPECT_EQ(dots->GetGraphics().GetGraphStyle(), CXYCurvesGraphics::CurveStyle);
    bench.WritableParam("xy.positions_count")->SetValue(64.0f);
    EXPECT_EQ(dots->GetGraphics().GetPositionsCount(), 64);
    EXPECT_NE(bench.Param("xy.x_curve.orientation"), nullptr) << "the x curve's settings carry its prefix";

    // A second bench, so that this graph shares no skin data with the first. It has no identifier,
    // which shows that the attributes work without any parameter being published.
    Testing::CElementBench otherElements;
    auto* curve = otherElements.Open<CXYCurvesViewer>(&CSkinUIElementsHandler::OpenXYCurvesGraph,
                                                      {{"graph_style", "curve"}, {"positions_count", "16"}});
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetGraphics().GetGraphStyle(), CXYCurvesGraphics::CurveStyle);
    EXPECT_EQ(curve->GetGraphics().GetPositionsCount(), 16);
}

TEST(SkinViewerElements, TheRulerMarginFollowsItsOrientation)
{
    // The margin along the ruler's orientation wins over `margin`: vertical with margin 4 and
    // `v_margin` 2 gives 2, while an `h_margin` of 2 is passed over and leaves 4. "Vertical" isn't
    // the exact word, so that ruler is horizontal, ignores its `v_margin` and ends with 0.
    const struct
    {
        Testing::CElementBench::CPairs attributes;
        int orientation;
        int margin;
    } cases[] = {
        {{{"orientation", "vertical"}, {"margin", "4"}}, 1, 4},
        {{{"orientation", "vertical"}, {"margin", "4"}, {"v_margin", "2"}}, 1, 2},
        {{{"orientation", "vertical"}, {"margin", "4"}, {"h_margin", "2"}}, 1, 4},
        {{{"margin", "4"}, {"h_margin", "3"}, {"v_margin", "2"}}, 0, 3},
        {{{"orientation", "Vertical"}, {"v_margin", "2"}}, 0, 0},
    };
    for (const auto& c : cases)
    {
        Testing::CElementBench elements;
        auto* ruler = elements.Open<CGUIRuler>(&CSkinUIElementsHandler::OpenRuler, c.attributes);
        ASSERT_NE(ruler, nullptr);
        EXPECT_EQ(ruler->GetGraphics().GetOrientation(), c.orientation);
        EXPECT_EQ(ruler->GetGraphics().GetMargin(), c.margin);
    }
}

TEST(SkinViewerElements, AVerticalRulerKeepsItsMeasuredHeight)
{
    Testing::CElementBench elements;
    // A width but no height is given. The size is read from the graphics without a layout, so the
    // height has to be there once the element is open.
    auto* ruler = elements.Open<CGUIRuler>(&CSkinUIElementsHandler::OpenRuler,
                                           {{"orientation", "vertical"}, {"width", "30"}, {"font_size", "12"}});
    ASSERT_NE(ruler, nullptr);
    // Only the width is compared exactly; the height depends on the font.
    const Core::C2DSize measured = ruler->GetGraphics().GetSize();
    EXPECT_EQ(measured.width, 30);
    EXPECT_GT(measured.height, 0) << "the height of one label";
}

/// Parses `skin` from a file of its own with the bench's handler; the path.
std::string ParseFile(CHandlerBench& bench, const std::string& skin)
{
    // The folder is gone from scope when this returns. The parser has finished with the file by
    // then, so callers may use the path as text, for comparing messages, but not to open it.
    Tests::CTemporaryFolder folder{"orvex-viewers"};
    const std::string path = folder.Join("viewers.xml");
    Tests::WriteFileBytes(path, skin);
    bench.parser.Parse(path.c_str());
    return path;
}

TEST(SkinViewerElements, AGridWithoutAnyDescriptionWarnsWithTheFileName)
{
    CHandlerBench bench;
    // The first grid names neither an x nor a y description and has to warn. The second names "i",
    // which nothing defines, and still must not give this warning: naming one is enough.
    const std::string path = ParseFile(bench, "<ROW><GRID/><GRID x_param_info_id=\"i\"/></ROW>");
    const std::string warning = "W " + path + ", not connected to any parameter information (x or y)";
    // Counts warnings of every kind, so a second one with another text would fail the test too.
    int warnings = 0;
    for (const std::string& line : bench.Lines())
        warnings += line.rfind("W ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // The exact line is looked for apart from the count, so that a failure tells a wrong number of
    // warnings from a wrong text.
    bool found = false;
    for (const std::string& line : bench.Lines())
        found = found || line == warning;
    EXPECT_TRUE(found) << warning;
}

TEST(SkinViewerElements, ViewersDrawInASkin)
{
    Testing::CSkinWindowBench bench;
    // The heights fill the skin: 20 for the first scale, 50 for the stack and 20 for the last
    // scale make 90. Grid and graph have the same size in the layer stack, so they share one place
    // and the grid's lines can show behind the graph.
    ASSERT_TRUE(bench.Open(R"(<SKIN width="120" height="90" text_color="#FFFF00">
        <COLOR_SCALE width="120" height="20" low_color="#0000FF" high_color="#FF0000"/>
        <LAYER_STACK>
          <CURVE_GRID x_param_info_id="" width="120" height="50" color="#404040"/>
          <CURVE_GRAPH width="120" height="50" color="#00FF00"/>
        </LAYER_STACK>
        <COLOR_SCALE width="120" height="20" orientation="vertical"/>
      </SKIN>)"));
    // Most tests above look at settings; this one covers what the viewers draw, including a colour
    // scale that is vertical yet wider than high.
    Testing::ExpectLooksAsBefore(bench.host, "viewers");
}

} // namespace
} // namespace Orvex::SkinEngine
