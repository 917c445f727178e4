// The 3-D view of a skin and the 3-D objects written in it.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::CAttributePairs;
using Testing::COpen;
using Testing::Open;

// Leaves the view element open, so what a test opens next stands inside it. The cast to a
// reference throws std::bad_cast when the current native parent is not a viewer, so a test cannot
// go on with a wrong object.
GUI::CGUI3DObjectViewer& OpenView(Testing::CHandlerBench& bench, CAttributePairs pairs = {})
{
    EXPECT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenView3D, pairs));
    return dynamic_cast<GUI::CGUI3DObjectViewer&>(*bench.handler.GetCurrentParents().native);
}

int CountObjects(Testing::CHandlerBench& bench)
{
    // The iterator is the caller's to delete, hence the unique_ptr. The count comes from walking
    // the identifiers one by one.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(
        bench.skin.GetModel().GetObjectsDictionary().NewIdsIterator());
    int count = 0;
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
        ++count;
    return count;
}

TEST(Skin3DElements, AnEmptyViewHasTheDefaultViewpointAndFollowsItsCell)
{
    Testing::CHandlerBench bench;
    // Taken before the view opens, so the comparison at the end holds whatever a fresh model
    // already contains.
    const int before = CountObjects(bench);
    GUI::CGUI3DObjectViewer& view = OpenView(bench);
    EXPECT_EQ(view.GetXRatio(), 1.0f);
    EXPECT_EQ(view.GetYRatio(), 1.0f);
    EXPECT_EQ(view.GetZRatio(), 1.0f);
    EXPECT_EQ(view.GetTranslationX(), 0.0f);
    EXPECT_EQ(view.GetTranslationY(), 0.0f);
    EXPECT_EQ(view.GetTranslationZ(), -2.0f);
    EXPECT_EQ(view.GetRotationX(), 0.0f);
    EXPECT_EQ(view.GetRotationY(), 0.0f);
    EXPECT_EQ(view.GetRotationZ(), 0.0f);
    // With neither width nor height given, the view starts at 0 × 0 and both directions of its
    // cell stay automatic.
    EXPECT_EQ(view.GetSize(), Core::C2DSize(0, 0));
    auto* cell = dynamic_cast<Layout::CBaseGroupLayoutCell*>(bench.handler.GetCurrentCell());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetAutoWidth());
    EXPECT_TRUE(cell->GetAutoHeight());
    EXPECT_EQ(CountObjects(bench), before) << "publishes nothing";
}

TEST(Skin3DElements, TheViewReadsItsViewpointAndPublishesWhatTheSkinUses)
{
    Testing::CHandlerBench bench;
    // The uses are recorded before the view opens, because opening it publishes the properties by
    // this record: "v.x_ratio" is not listed and stays null below.
    bench.Use({"v.y_ratio", "v.transform.tz", "v.transform.rx"});
    GUI::CGUI3DObjectViewer& view = OpenView(
        bench, {{"id", "v"}, {"y_ratio", "0.5"}, {"transform.tz", "-4"}, {"transform.rx", "30"}, {"width", "40"}});
    EXPECT_EQ(view.GetYRatio(), 0.5f);
    EXPECT_EQ(view.GetTranslationZ(), -4.0f);
    EXPECT_FLOAT_EQ(view.GetRotationX(), 30.0f);
    // A width alone fixes one direction: the size is 40 × 0, the cell's width is no longer
    // automatic and its height still is.
    EXPECT_EQ(view.GetSize(), Core::C2DSize(40, 0));
    auto* cell = dynamic_cast<Layout::CBaseGroupLayoutCell*>(bench.handler.GetCurrentCell());
    EXPECT_FALSE(cell->GetAutoWidth());
    EXPECT_TRUE(cell->GetAutoHeight());

    EXPECT_EQ(bench.Param("v.x_ratio"), nullptr) << "not used";
    // Stops the test here if the parameter is missing, as the next line dereferences it.
    ASSERT_NE(bench.WritableParam("v.transform.tz"), nullptr);
    const auto& tz = bench.WritableParam("v.transform.tz")->GetConstInfo();
    EXPECT_EQ(tz.GetMin(), -20.0f);
    EXPECT_EQ(tz.GetMax(), 0.0f);
    EXPECT_FLOAT_EQ(bench.Param("v.transform.rx")->GetValue(), 30.0f);
    // The published parameters stay tied to the view: setting one changes the viewpoint at once,
    // without opening the element again.
    bench.WritableParam("v.y_ratio")->SetValue(0.25f);
    EXPECT_EQ(view.GetYRatio(), 0.25f);
    bench.WritableParam("v.transform.tz")->SetValue(-3.0f);
    EXPECT_EQ(view.GetTranslationZ(), -3.0f);
}

TEST(Skin3DElements, ThreeDObjectsStandOnlyInAView)
{
    for (COpen open : {&CSkinUIElementsHandler::OpenColorSurface3D, &CSkinUIElementsHandler::OpenXYCurves3D,
                       &CSkinUIElementsHandler::OpenGrid3D})
    {
        Testing::CHandlerBench bench;
        EXPECT_FALSE(Open(bench, open));
        EXPECT_EQ(bench.Lines(), std::vector<std::string>{"E Cannot create 3D Object outside of a 3D Viewer"});
        // The refused callback ran after BeginElement, so its element still has to be ended;
        // otherwise the view would open inside it.
        bench.handler.EndElement();

        OpenView(bench);
        EXPECT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenGrid3D));
        EXPECT_TRUE(Open(bench, open)) << "inside another 3-D object";
        // Still the one line from the refusal above: opening the same object in the view, even
        // below a grid, logs nothing more.
        EXPECT_EQ(bench.Lines().size(), 1u);
    }
}

TEST(Skin3DElements, AViewDoesNotStandInAView)
{
    Testing::CHandlerBench bench;
    OpenView(bench);
    // The grid lies between the two views, so the refusal must come from any enclosing view and
    // not just from the direct parent.
    EXPECT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenGrid3D));
    EXPECT_FALSE(Open(bench, &CSkinUIElementsHandler::OpenView3D));
    EXPECT_EQ(bench.Lines(), std::vector<std::string>{"E Cannot instantiate a 3D viewer within another"});
}

TEST(Skin3DElements, TheObjectsReadTheirOwnSettings)
{
    Testing::CHandlerBench bench;
    OpenView(bench);
    const struct
    {
        const char* id;
        const char* style;
        // The names are matched with their case: "Points" is not "points" and gets 2, the same
        // value as "solid".
        float expected;
    } styles[] = {{"s0", "points", 0.0f}, {"s1", "wireframe", 1.0f}, {"s2", "solid", 2.0f}, {"s3", "Points", 2.0f}};
    for (const auto& style : styles)
    {
        // Each style has an identifier of its own, so each surface publishes a separate parameter,
        // such as "s0.draw_style".
        const std::string property = std::string(style.id) + ".draw_style";
        bench.Use({property.c_str()});
        ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenColorSurface3D,
                         {{"id", style.id}, {"draw_style", style.style}}));
        // Ends the surface so that the next one opens directly in the view and not inside this
        // one.
        bench.handler.EndElement();
        ASSERT_NE(bench.WritableParam(property.c_str()), nullptr);
        EXPECT_EQ(bench.WritableParam(property.c_str())->GetValue(), style.expected) << style.style;
        // The minimum is 1 even for "s0", whose value is 0: the skin's attribute can set a style
        // below the range that the parameter offers.
        EXPECT_EQ(bench.WritableParam(property.c_str())->GetConstInfo().GetMin(), 1.0f) << "points is never offered";
    }
    bench.Use({"c.positions_count"});
    ASSERT_TRUE(Open(bench, &CSkinUIElementsHandler::OpenXYCurves3D, {{"id", "c"}}));
    ASSERT_NE(bench.WritableParam("c.positions_count"), nullptr);
    // No count was written for this element, so 1024 is its default.
    EXPECT_EQ(bench.WritableParam("c.positions_count")->GetValue(), 1024.0f);
    bench.WritableParam("c.positions_count")->SetValue(64.0f);
    EXPECT_EQ(bench.WritableParam("c.positions_count")->GetValue(), 64.0f);
    // The unknown style "Points" is accepted without a message too.
    EXPECT_TRUE(bench.Lines().empty());
}

TEST(Skin3DElements, APersistentViewpointKeepsExactlyItsSixTransforms)
{
    Testing::CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN>
<VIEW_3D id="v" persistent_viewpoint="true" width="40" height="30">
  <GRID_3D><COLOR_SURFACE_3D/></GRID_3D><XY_CURVES_3D/>
</VIEW_3D>
<IMAGE_PARAM_KNOB param_id="v.x_ratio"/><TEXT string_id="v.vendor"/>
</SKIN>)"));
    SkinEngine::ISkinModel& model = bench.window->GetSkinUI().GetModel();
    // Both exist because the knob and the text refer to them. Checking this first gives their
    // absence from the persistent set below a meaning: they were published and still not kept.
    EXPECT_NE(bench.Find<DataModel::ConstParamObject>("v.x_ratio"), nullptr);
    EXPECT_NE(bench.Find<DataModel::ConstStringObject>("v.vendor"), nullptr);
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(model.GetPersistentObjects().NewIdsIterator());
    std::set<std::string> persistent;
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
        persistent.insert(ids->GetValue());
    // Comparing whole sets fails on a missing identifier as well as on an extra one, whatever
    // order the iterator gives them in.
    EXPECT_EQ(persistent, (std::set<std::string>{"v.transform.rx", "v.transform.ry", "v.transform.rz",
                                                 "v.transform.tx", "v.transform.ty", "v.transform.tz"}));
}

} // namespace
} // namespace Orvex::SkinEngine
