// Tiny skins opened in a real (headless) skin window: the root element, the
// published window parameters, the saved state and the window's life.
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Platform/Alerts/Alert.h"
#include "Support/Core/CountingListener.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::ConstParamObject;
using DataModel::ParamObject;
using Testing::CSkinWindowBench;

// One entry per alert, title and text, in the order shown. The call empties the list, so it also
// serves to clear it.
std::string ShownAlerts()
{
    std::string text;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        text += alert.messageText + "|" + alert.informativeText + "\n";
    return text;
}

TEST(GUISkinWindow, ReportsTheTwoPassesAndAnUnknownIdentifier)
{
    CSkinWindowBench bench;
    // The report is asked for explicitly, since this test reads the alert that opening the skin
    // brings up.
    bench.window->SetShowParsingReport(true);
    ShownAlerts();
    // The link starts at an object that does not exist, which makes the whole skin fail.
    EXPECT_FALSE(bench.Open(R"(<SKIN show_info="true"><PARAM id="a"/><PARAM_LINK from="nope" to="a"/></SKIN>)"));

    const std::string report = ShownAlerts();
    std::size_t at = 0;
    // The errors come first, then what the passes did, in order.
    for (const char* line : {"Skin Parsing Error", "nope: Unknown identifier (object does not exist).",
                             "Fatal error: skin parsing failed", "Pre-Parsing the model...", "Parsing the skin...",
                             "Building widgets..."})
    {
        // Each search starts at the previous match, so a line that is present but too early counts
        // as missing.
        const std::size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in order in:\n" << report;
        at = found;
    }
    EXPECT_FALSE(bench.window->IsLoaded());
}

TEST(GUISkinWindow, TheRootDescribesTheSkinToItsWindow)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN name="Eq" author="Ann" comment="c" language_version="1.1"/>)"));
    EXPECT_STREQ(bench.window->GetName(), "Eq");
    EXPECT_STREQ(bench.window->GetAuthor(), "Ann");
    EXPECT_STREQ(bench.window->GetComment(), "c");
    EXPECT_STREQ(bench.window->GetLanguageVersion(), "1.1");
    // The engine's own version, which the root does not set; the language version above is the one
    // written in the skin.
    EXPECT_STREQ(bench.window->GetEngineVersion(), "1.8");
    // What holds when the root names no flags: warnings shown, information not, and the lowest
    // refresh priority.
    EXPECT_TRUE(bench.window->GetShowWarnings());
    EXPECT_FALSE(bench.window->GetShowInfo());
    EXPECT_EQ(bench.window->GetSkinUI().GetRefreshPriority(), 0);
}

TEST(GUISkinWindow, ReportFlagsAndRefreshPriorityFollowTheRoot)
{
    // The first row shows that "yes" and "no" are not taken as flags: both settings keep their
    // defaults, information off and warnings on. The priorities "low", "normal" and "high" become
    // 0, 1 and 2.
    struct SCase
    {
        const char* attributes;
        bool showInfo;
        bool showWarnings;
        int priority;
    };
    // A failing link keeps the skin unloaded, so no model thread starts.
    for (const SCase& skinCase :
         {SCase{R"(show_info="yes" show_warnings="no" refresh_priority="high")", false, true, 2},
          SCase{R"(show_info="true" show_warnings="false" refresh_priority="low")", true, false, 0},
          SCase{R"(refresh_priority="normal")", false, true, 1}})
    {
        CSkinWindowBench bench;
        // The result is ignored because the link is meant to fail; the root's attributes are
        // already in force by then.
        bench.Open(std::string("<SKIN ") + skinCase.attributes +
                   R"(><PARAM id="a"/><PARAM_LINK from="nope" to="a"/></SKIN>)");
        EXPECT_EQ(bench.window->GetShowInfo(), skinCase.showInfo) << skinCase.attributes;
        EXPECT_EQ(bench.window->GetShowWarnings(), skinCase.showWarnings) << skinCase.attributes;
        EXPECT_EQ(bench.window->GetSkinUI().GetRefreshPriority(), skinCase.priority) << skinCase.attributes;
    }
}

TEST(GUISkinWindow, WindowOpacityIsReadClampedAndPublished)
{
    struct SCase
    {
        const char* value;
        float opacity;
    };
    // A percentage is divided by 100 before clamping, so "150%" gives 1.5 and then 1. An empty
    // text or a word gives the default of 1, unlike "-1", which is a number and is clamped to 0.
    for (const SCase& skinCase : {SCase{"50%", 0.5f}, SCase{"150%", 1.0f}, SCase{"-1", 0.0f}, SCase{"0.25", 0.25f},
                                  SCase{"", 1.0f}, SCase{"half", 1.0f}})
    {
        CSkinWindowBench bench;
        // The link makes the skin use "window.opacity"; without a use the object is not published
        // and could not be found below.
        ASSERT_TRUE(bench.Open(std::string(R"(<SKIN window.opacity=")") + skinCase.value +
                               R"("><PARAM id="o" max="1"/><PARAM_LINK from="window.opacity" to="o"/></SKIN>)"))
            << skinCase.value;
        EXPECT_FLOAT_EQ(bench.window->GetWindowOpacity(), skinCase.opacity) << skinCase.value;
        auto* param = bench.Find<ParamObject>("window.opacity");
        ASSERT_NE(param, nullptr);
        const DataModel::Objects::IConstParamInfo& info = param->GetConstInfo();
        EXPECT_STREQ(info.GetName(), "Window Opacity");
        EXPECT_EQ(info.GetType(), 2);
        EXPECT_EQ(info.GetMin(), 0.0f);
        EXPECT_EQ(info.GetMax(), 1.0f);
        // The default is the opacity the skin asked for, not a fixed 1.
        EXPECT_FLOAT_EQ(info.GetDefault(), skinCase.opacity) << skinCase.value;
        // GetText allocates the text and leaves it to the caller, who frees it with delete[].
        char* text = nullptr;
        info.GetValueToText()->GetText(0.5f, &text);
        EXPECT_STREQ(text, "0.50");
        delete[] text;
    }
}

TEST(GUISkinWindow, WindowOpacityWrittenOutOfRangeIsClamped)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="o" max="1"/><PARAM_LINK from="window.opacity" to="o"/></SKIN>)"));
    auto* param = bench.Find<ParamObject>("window.opacity");
    ASSERT_NE(param, nullptr);
    Tests::CCountingListener changes;
    bench.window->GetOpacityChangedEventProvider().AddListener(changes);

    param->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bench.window->GetWindowOpacity(), 0.5f);
    // Writing the value already held raises no event, so the count below stays at one.
    param->SetValue(0.5f);
    EXPECT_EQ(changes.count, 1);
    // The values are clamped at the object too, not just when the root is read: 7 ends at 1 and -3
    // at 0.
    param->SetValue(7.0f);
    EXPECT_EQ(bench.window->GetWindowOpacity(), 1.0f);
    param->SetValue(-3.0f);
    EXPECT_EQ(bench.window->GetWindowOpacity(), 0.0f);
    // Comparisons with NaN are false, so a plain range check could let it through. The opacity has
    // to stay at the 0 of the step before.
    param->SetValue(std::nanf(""));
    EXPECT_EQ(bench.window->GetWindowOpacity(), 0.0f);
    // Fully opaque at 1: the alpha of the window never goes above 1.
    param->SetValue(1.0f);
    EXPECT_EQ(bench.window->GetWindowOpacity(), 1.0f);
    // The opacity reaches the host's real window, not just the skin's own state.
    EXPECT_EQ(bench.host.Window().GetAlphaValue(), 1.0f);
    // The listener dies before the bench that holds the window, so it must be removed here.
    bench.window->GetOpacityChangedEventProvider().RemoveListener(&changes);
}

TEST(GUISkinWindow, WindowLoadedIsPublishedOnlyWhenUsedAndTurnsOnOnce)
{
    CSkinWindowBench bench;
    Tests::CCountingListener loaded;
    // Added before opening, because the loaded state turns on during Open.
    bench.window->GetLoadedChangedEventProvider().AddListener(loaded);
    // "seen" copies the loaded state at the end of the build: still 0 then.
    ASSERT_TRUE(
        bench.Open(R"(<SKIN><PARAM id="seen" max="1"/><PARAM_LINK from="window.loaded" to="seen"/></SKIN>)"));
    auto* param = bench.Find<ConstParamObject>("window.loaded");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetValue(), 1.0f);
    // The link carries the later change too: "seen" started as a copy of 0 and followed when the
    // window turned to loaded.
    EXPECT_EQ(bench.Value("seen"), 1.0f);
    EXPECT_EQ(loaded.count, 1);
    const DataModel::Objects::IConstParamInfo& info = param->GetConstInfo();
    EXPECT_STREQ(info.GetName(), "Window Loaded");
    EXPECT_EQ(info.GetType(), 0);
    EXPECT_EQ(info.GetMax(), 1.0f);
    char* text = nullptr;
    info.GetValueToText()->GetText(1.0f, &text);
    EXPECT_STREQ(text, "Loaded");
    delete[] text;
    // The skin links to "window.loaded" alone, so the opacity object was not made.
    EXPECT_EQ(bench.Find<ConstParamObject>("window.opacity"), nullptr);
    bench.window->GetLoadedChangedEventProvider().RemoveListener(&loaded);
}

// Without a width, height or image the root falls back to 20 by 20.
TEST(GUISkinWindow, AnEmptySkinMakesATwentyPixelWindow)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN light_mode="false"/>)"));
    EXPECT_EQ(bench.window->GetSize(), Core::C2DSize(20, 20));
}

TEST(GUISkinWindow, TheRootSizeComesFromWidthAndHeight)
{
    struct SCase
    {
        const char* attributes;
        Core::C2DSize size;
    };
    // A negative width voids the height too: -7 by 30 gives the default 20 by 20. A width that is
    // too large is cut to 16384 and keeps its height of 2, so 20 is a default and not a minimum.
    for (const SCase& skinCase :
         {SCase{R"(width="120" height="80")", {120, 80}}, SCase{R"(width="-7" height="30")", {20, 20}},
          SCase{R"(width="99999" height="2")", {16384, 2}},
          SCase{R"(light_mode="false" width="120" height="80")", {120, 80}}})
    {
        CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(std::string("<SKIN ") + skinCase.attributes + "/>")) << skinCase.attributes;
        EXPECT_EQ(bench.window->GetSize(), skinCase.size) << skinCase.attributes;
    }
}

TEST(GUISkinWindow, StateIsSavedAsVersionTwoAndRestored)
{
    const char* skin = R"(<SKIN><PARAM id="p" max="10" persistent="true"/></SKIN>)";
    // Outlives the first window, so the value can reach the second one through the stored state
    // alone.
    Serialization::CMemDataObject stream;
    {
        CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(skin));
        bench.Find<ParamObject>("p")->SetValue(7.0f);
        ASSERT_TRUE(bench.window->Serialize(stream));
    }
    int version = 0;
    ASSERT_TRUE(stream.Read("version", version));
    EXPECT_EQ(version, 2);

    CSkinWindowBench bench;
    // The state is read before the skin is opened: the window has to hold it until the model with
    // "p" exists.
    EXPECT_TRUE(bench.window->DeSerialize(stream));
    ASSERT_TRUE(bench.Open(skin));
    EXPECT_EQ(bench.Value("p"), 7.0f);
}

TEST(GUISkinWindow, OlderStatesAreReadFromTheSameLevel)
{
    const char* skin = R"(<SKIN><PARAM id="p" max="10" persistent="true"/></SKIN>)";
    // Version 1 kept the model's state items beside its own "version".
    Serialization::CMemDataObject older;
    {
        CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(skin));
        bench.Find<ParamObject>("p")->SetValue(4.0f);
        // Builds the version 1 form by hand: the model's state is written straight into the top
        // level of the object, and the version number goes next to it.
        CSkinModel::CState saved;
        bench.window->GetSkinUI().GetModel().GetState(saved);
        saved.Serialize(older);
    }
    older.Write("version", 1);
    CSkinWindowBench bench;
    EXPECT_TRUE(bench.window->DeSerialize(older));
    ASSERT_TRUE(bench.Open(skin));
    EXPECT_EQ(bench.Value("p"), 4.0f);

    CSkinWindowBench empty;
    // An object without a version is refused, and the window can still open its skin, with "p" at
    // 0.
    EXPECT_FALSE(empty.window->DeSerialize(Serialization::CMemDataObject()));
    ASSERT_TRUE(empty.Open(skin));
    EXPECT_EQ(empty.Value("p"), 0.0f);
}

TEST(GUISkinWindow, ClosingAndCreatingAgainKeepsThePersistentValues)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="p" max="10" persistent="true"/></SKIN>)"));
    bench.Find<ParamObject>("p")->SetValue(3.0f);
    // Closing drops the model and its objects, so the value of "p" has to be kept by the window in
    // between.
    bench.window->Close();
    EXPECT_FALSE(bench.window->IsLoaded());
    EXPECT_EQ(bench.Find<ParamObject>("p"), nullptr);
    // Builds the skin again from the file that Open wrote into the bench's folder.
    bench.window->Create(bench.host.Content(), bench.folder.Join("skin.xml").c_str(), true);
    ASSERT_TRUE(bench.window->IsLoaded());
    EXPECT_EQ(bench.Value("p"), 3.0f);
}

TEST(GUISkinWindow, StateChangesReachListenersOnTheGUIThreadLater)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="p" max="10" persistent="true"/></SKIN>)"));
    Tests::CCountingListener changes;
    bench.window->GetPostedEventProvider().AddListener(changes);
    bench.Find<ParamObject>("p")->SetValue(5.0f);
    // The write itself only queues a notice; listeners hear of it when the thread's queue runs.
    EXPECT_EQ(changes.count, 0);
    GUI::Testing::CTestWindow::RunUntilIdle();
    EXPECT_EQ(changes.count, 1);
    bench.window->GetPostedEventProvider().RemoveListener(&changes);
}

// A change that writes persistent objects thousands of times before the
// thread turns queues one notice, not a call a write, and the next change
// queues one again.
TEST(GUISkinWindow, StateChangesBeforeTheThreadTurnsReachListenersOnce)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="p" max="1e6" persistent="true"/>
        <PARAM id="q" max="1e6" persistent="true"/></SKIN>)"));
    Tests::CCountingListener changes;
    bench.window->GetPostedEventProvider().AddListener(changes);
    // Two objects with 5000 changing values make 10,000 writes, and the queue does not run in
    // between. The maximum of 1e6 leaves room for each of these values.
    for (int value = 1; value <= 5000; ++value)
    {
        bench.Find<ParamObject>("p")->SetValue(static_cast<float>(value));
        bench.Find<ParamObject>("q")->SetValue(static_cast<float>(value));
    }
    GUI::Testing::CTestWindow::RunUntilIdle();
    EXPECT_EQ(changes.count, 1);
    // The first notice has been delivered, so this write has to queue a new one. A pending mark
    // that is not cleared on delivery would leave the count at 1.
    bench.Find<ParamObject>("q")->SetValue(0.0f);
    GUI::Testing::CTestWindow::RunUntilIdle();
    EXPECT_EQ(changes.count, 2);
    bench.window->GetPostedEventProvider().RemoveListener(&changes);
}

TEST(GUISkinWindow, AStateChangePendingWhenTheWindowGoesIsDropped)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="p" max="10" persistent="true"/></SKIN>)"));
    bench.Find<ParamObject>("p")->SetValue(5.0f);
    // The window goes while its notice is still queued. Nothing is compared afterwards: the test
    // passes if running the queue does no harm.
    bench.window.reset();
    // The posted notification runs now and must not touch the window.
    GUI::Testing::CTestWindow::RunUntilIdle();
}

TEST(GUISkinWindow, APreParseReturnsTheUsageOfTheSkin)
{
    CSkinWindowBench bench;
    // A pre-parse takes a path and not a text, so the skin is written to the bench's folder first.
    const std::string path = bench.Write(R"(<SKIN><PARAM_LINK from="dsp.input1" to="x"/></SKIN>)");
    ISkinModelExposure* usage = bench.window->PreParse(path.c_str());
    ASSERT_NE(usage, nullptr);
    // A name counts as used when a link mentions it, though nothing in the skin defines it.
    EXPECT_NE(usage->GetParamUsage("dsp.input1"), 0u);
    EXPECT_EQ(usage->GetParamUsage("dsp.input2"), 0u);
    // A root element other than SKIN gives null instead of an empty usage.
    EXPECT_EQ(bench.window->PreParse(bench.Write("<NOT_A_SKIN/>", "bad.xml").c_str()), nullptr);
}

TEST(GUISkinWindow, APreParseMarksTheIdentifiersWidgetElementsName)
{
    CSkinWindowBench bench;
    const std::string path = bench.Write(R"(<SKIN>
        <IMAGE_PARAM_KNOB param_id="k"/><XY_ZOOM_SELECT_PAD x_offset_param_id="xo"/>
        <GRID x_param_info_id="gx" z_param_info_id="gz"/><XY_CURVES_3D y_curve_id="yc"/>
        <IMAGE_ACTION_BUTTON action="a1" action_id="a2"/><TOOLTIP string_id="s"/>
        <VIEW_3D id="v" persistent_viewpoint="true"/><VIEW_3D id="" persistent_viewpoint="true"/>
        <VIEW_3D id="w"/><ROW param_id="r"/></SKIN>)");
    ISkinModelExposure* usage = bench.window->PreParse(path.c_str());
    ASSERT_NE(usage, nullptr);
    // The names come from differently called attributes: param_id, x_offset_param_id,
    // x_param_info_id, y_curve_id, action and action_id. A VIEW_3D with a persistent viewpoint
    // uses objects named after its id, such as "v.transform.tx".
    for (const char* id : {"k", "xo", "gx", "gz", "yc", "a1", "a2", "v.transform.tx", "v.transform.rz"})
        EXPECT_NE(usage->GetParamUsage(id), 0u) << id;
    // The tooltip's string is looked up with the general query, as it is not a parameter.
    EXPECT_NE(usage->GetUsage("s"), 0u);
    // Three near misses: a param_id on a ROW, a view without a persistent viewpoint, and a view
    // with an empty id, which must not lead to a name like ".transform.tx".
    for (const char* id : {"r", "w.transform.tx", ".transform.tx"})
        EXPECT_EQ(usage->GetParamUsage(id), 0u) << id;
}

TEST(GUISkinWindow, TheSkinSetsThePeriodOfModelUpdates)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN model_thread_refresh_time="120"/>)"));
    // GetInterface is asked by id and its result is cast by hand, so the id and the type of the
    // cast have to name the same interface.
    auto* updates =
        static_cast<Core::IRefreshTime*>(bench.window->GetSkinUI()
                                             .GetModel()
                                             .GetObjectsDictionary()
                                             .Get("model_thread")
                                             ->GetInterface(DataModel::TInterfaceId<Core::IRefreshTime>::Value));
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(updates->GetRefreshTime(), 120);
}

TEST(GUISkinWindow, ANativeRootDrawsItsBackgroundColour)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN light_mode="false" width="60" height="40" background_color="#336699"/>)"));
    // Moved away from the host's corner, so the picture also shows where the root's background
    // begins.
    bench.window->SetPosition(Core::C2DPoint(10, 10));
    Testing::ExpectLooksAsBefore(bench.host, "native_root");
}

TEST(GUISkinWindow, TheModeDecidesWhetherTheRootIsALightWidget)
{
    // The root is light unless light_mode is exactly "false" or system_widget is "true"; a "no" is
    // not understood and leaves it light.
    struct SCase
    {
        const char* attributes;
        /// Light mode hosts the skin's light widgets in one native adapter.
        int nativeChildren;
    };
    for (const SCase& skinCase : {SCase{"", 1}, SCase{R"(light_mode="true")", 1}, SCase{R"(light_mode="no")", 1},
                                  SCase{R"(light_mode="false")", 0}, SCase{R"(system_widget="true")", 0}})
    {
        CSkinWindowBench bench;
        ASSERT_TRUE(bench.Open(std::string("<SKIN width=\"30\" height=\"20\" ") + skinCase.attributes + "/>"));
        // The caller owns the new iterator, hence the unique_ptr.
        std::unique_ptr<Containers::IIterator<GUI::IWidget>> children(bench.window->NewChildrenIterator());
        int count = 0;
        for (children->First(); !children->IsEnd(); children->Next())
            ++count;
        EXPECT_EQ(count, skinCase.nativeChildren) << skinCase.attributes;
    }
}

TEST(GUISkinWindow, TheBackgroundIsBlackUnlessAColourIsGiven)
{
    CSkinWindowBench bench;
    // The colour lacks its leading "#", so it is not taken as one and the background stays black.
    ASSERT_TRUE(bench.Open(R"(<SKIN light_mode="false" width="30" height="20" background_color="336699"/>)"));
    bench.host.Window().Display();
    // The mask drops the top byte and compares the red, green and blue bytes alone. The point (5,
    // 5) lies inside the 30 by 20 root.
    EXPECT_EQ(bench.host.Pixel(5, 5) & 0xFFFFFFu, 0u);
}

TEST(GUISkinWindow, ALightRootDrawsItsBackgroundInsideTheWindow)
{
    CSkinWindowBench bench;
    ASSERT_TRUE(bench.Open(R"(<SKIN width="90" height="50" background_color="#CC3300"/>)"));
    // The offset and the size of 90 by 50 place the background between (20, 30) and (110, 80) in
    // the host.
    bench.window->SetPosition(Core::C2DPoint(20, 30));
    EXPECT_EQ(bench.window->GetSize(), Core::C2DSize(90, 50));
    Testing::ExpectLooksAsBefore(bench.host, "light_root");
}

/// A 10 × 10 picture: a dark square in its top-left quarter on yellow.
void WriteTile(const std::string& path)
{
    // The yellow is painted first and the dark square over it. As the square fills one quarter
    // only, the start of each tile can be seen when the picture is repeated.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 1.0, 0.85, 0.2);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.1, 0.1, 0.4);
    cairo_rectangle(context, 0, 0, 5, 5);
    cairo_fill(context);
    // The context goes first; the surface has a reference of its own and stays valid for writing
    // the file.
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

TEST(GUISkinWindow, ABackgroundImageSizesTheRootUnlessRepeated)
{
    struct SCase
    {
        const char* attributes;
        Core::C2DSize size;
    };
    // Not repeated, the image gives the root its 10 by 10. With a width alone, the height is the
    // 150 that the window had before, not the image's 10. A repeated image gives no size, so the
    // root is 20 by 20 or what its attributes say.
    for (const SCase& skinCase :
         {SCase{R"(light_mode="false")", {10, 10}}, SCase{R"(light_mode="false" width="30")", {30, 150}},
          SCase{R"(light_mode="false" repeat="true")", {20, 20}},
          SCase{R"(light_mode="false" repeat="true" width="70" height="30")", {70, 30}}})
    {
        CSkinWindowBench bench;
        // The image is named relative to the skin's folder and must be there before the skin is
        // opened.
        WriteTile(bench.folder.Join("tile.png"));
        // Set before opening: the case with a width of 30 takes its height of 150 from here.
        bench.window->SetSize(Core::C2DSize(40, 150));
        ASSERT_TRUE(bench.Open(std::string(R"(<SKIN background_image="tile.png" )") + skinCase.attributes + "/>"));
        EXPECT_EQ(bench.window->GetSize(), skinCase.size) << skinCase.attributes;
        // Only the repeated image with a size of its own is compared as a picture: 70 by 30 holds
        // seven by three tiles.
        if (skinCase.size == Core::C2DSize(70, 30))
        {
            bench.window->SetPosition(Core::C2DPoint(5, 5));
            Testing::ExpectLooksAsBefore(bench.host, "tiled_root");
        }
    }
}

} // namespace
} // namespace Orvex::SkinEngine
