// The steps the skin's element callbacks share: placing widgets and cells,
// their common attributes, and the properties they publish in the skin model.
#include "Common/Orvex/SkinEngine/UI/HandlerBench.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"
#include "Orvex/DataModel/Controls/SurfaceViewer.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/NativeWidget.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Orvex/GUI/LayoutCells/LightWidgetLayoutCell.h"
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Layout/LayoutOptions.h"
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Orvex::SkinEngine {
namespace {

using Testing::Attributes;
using Testing::CAttributePairs;
using Testing::CHandlerBench;

/// The text a published property shows for `value`.
std::string Text(const DataModel::ConstParamObject& param, float value)
{
    // GetText allocates the string and leaves it to the caller, so it is copied into the result
    // before delete[] releases it.
    char* text = nullptr;
    param.GetConstInfo().GetValueToText()->GetText(value, &text);
    const std::string result = text;
    delete[] text;
    return result;
}

/// What a published property says of itself.
struct SDescription
{
    std::string name;
    int type;
    float min;
    float max;
    // Stands for both the default and the current value, since a freshly published property is
    // expected to have them equal.
    float value;
};

// Checks a property right after publishing. A null property ends this helper but not the calling
// test, so a caller that dereferences the property afterwards needs its own check. The expected
// name is added to the messages to tell several calls apart.
void ExpectDescription(DataModel::ConstParamObject* param, const SDescription& expected)
{
    ASSERT_NE(param, nullptr) << expected.name;
    const auto& info = param->GetConstInfo();
    EXPECT_EQ(info.GetName(), expected.name);
    EXPECT_EQ(info.GetType(), expected.type) << expected.name;
    EXPECT_EQ(info.GetMin(), expected.min) << expected.name;
    EXPECT_EQ(info.GetMax(), expected.max) << expected.name;
    // The default is the value the object had when it was published, not a fixed one: an element
    // with opacity "50%" has 0.5 as its default.
    EXPECT_EQ(info.GetDefault(), expected.value) << expected.name;
    EXPECT_EQ(param->GetValue(), expected.value) << expected.name;
}

// Returns a raw pointer because the tests differ in what they do with it: some keep the widget in
// a unique_ptr, others give it to PlaceLightWidget and never delete it themselves.
GUI::ILightWidget* NewLightWidget()
{
    return new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor{0, 0, 0}, true),
                                                       true);
}

/// A native widget that shows how it was asked to draw.
class CDrawModeWidget : public GUI::CWidget
{
public:
    // Records the value and still calls the base, so the widget behaves as usual while the test
    // looks on.
    void SetDrawMode(int value) override
    {
        mode = value;
        GUI::CWidget::SetDrawMode(value);
    }
    void SetDisplayAfterInvalidate(bool display) override
    {
        displayAfterInvalidate = display;
        GUI::CWidget::SetDisplayAfterInvalidate(display);
    }
    bool Open(GUI::IWidget&) override { return false; }

    // Starts at a value that no case expects, so a matching mode also proves that SetDrawMode was
    // called.
    int mode = -1;
    bool displayAfterInvalidate = false;
};

// Alignments are stored as 0 for left or top, 1 for the middle and 2 for right or bottom. Sizes
// count only as a percentage: "50%" gives 0.5, while "50", "%", "50%x" and "nan%" leave -1, the
// same as no attribute at all.
TEST(WidgetPropertyExposure, LayoutOptionsComeFromTheElementsAttributes)
{
    const struct
    {
        CAttributePairs attributes;
        int hAlign;
        int vAlign;
        float width;
        float height;
        float flex;
    } cases[] = {
        {{}, 1, 1, -1.0f, -1.0f, 0.0f},
        {{{"h_align", "left"}, {"v_align", "bottom"}}, 0, 2, -1.0f, -1.0f, 0.0f},
        {{{"h_align", "right"}, {"v_align", "top"}}, 2, 0, -1.0f, -1.0f, 0.0f},
        {{{"h_align", "center"}, {"v_align", "middle"}}, 1, 1, -1.0f, -1.0f, 0.0f},
        {{{"width", "50%"}, {"height", "25%"}, {"flex", "2.5"}}, 1, 1, 0.5f, 0.25f, 2.5f},
        {{{"width", "50"}, {"height", "%"}}, 1, 1, -1.0f, -1.0f, 0.0f},
        {{{"width", "50%x"}, {"height", "nan%"}}, 1, 1, -1.0f, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // A new bench and new options for each case keep one set of attributes from leaking into
        // the next.
        CHandlerBench bench;
        Layout::CLayoutOptions options;
        EXPECT_TRUE(bench.handler.ApplyLayoutOptions(&options, Attributes(c.attributes)));
        EXPECT_EQ(options.GetHAlign(), c.hAlign);
        EXPECT_EQ(options.GetVAlign(), c.vAlign);
        EXPECT_EQ(options.GetRelativeWidth(), c.width);
        EXPECT_EQ(options.GetRelativeHeight(), c.height);
        EXPECT_EQ(options.GetFlex(), c.flex);
        // None of the cases gives a position, and an absent position has to stay distinguishable
        // from position 0.
        EXPECT_FALSE(options.HasHPosition());
    }

    CHandlerBench bench;
    Layout::CLayoutOptions options;
    EXPECT_TRUE(bench.handler.ApplyLayoutOptions(&options, Attributes({{"h_position", "12"}, {"v_position", "x"}})));
    EXPECT_EQ(options.GetHPosition(), 12);
    EXPECT_TRUE(options.HasVPosition()) << "present, not a number: 0";
    EXPECT_EQ(options.GetVPosition(), 0);
    // Null options are accepted even when the element has an identifier, and the call still
    // reports success.
    EXPECT_TRUE(bench.handler.ApplyLayoutOptions(nullptr, Attributes({{"id", "c"}})));
}

TEST(WidgetPropertyExposure, OnlyUsedLayoutOptionsArePublishedAndTheyKeepToTheirRange)
{
    Layout::CLayoutOptions options; // outlives the properties published over it
    CHandlerBench bench;
    // Use names the properties the skin refers to, and publishing depends on it. Here "c.flex"
    // itself is not named, only its maximum, so the maximum appears while "c.flex" stays unknown.
    bench.Use({"c.h_align", "c.flex.max"});
    ASSERT_TRUE(
        bench.handler.ApplyLayoutOptions(&options, Attributes({{"id", "c"}, {"h_align", "right"}, {"flex", "3"}})));

    ExpectDescription(bench.Param("c.h_align"), {"H Align", 1, 0.0f, 2.0f, 2.0f});
    EXPECT_EQ(Text(*bench.Param("c.h_align"), 1.0f), "center");
    ASSERT_NE(bench.Param("c.flex.max"), nullptr) << "a skin that reads only the maximum still gets the property";
    // No maximum is given in the attributes, so this is the range's own upper end.
    EXPECT_EQ(bench.Param("c.flex.max")->GetValue(), 100.0f);
    EXPECT_EQ(bench.Param("c.flex"), nullptr);
    EXPECT_EQ(bench.Param("c.v_align"), nullptr) << "not used by the skin";

    DataModel::ParamObject* hAlign = bench.WritableParam("c.h_align");
    ASSERT_NE(hAlign, nullptr);
    const struct
    {
        float set;
        // Values written by a skin are cut to whole numbers and kept within 0 to 2: 1.7 becomes 1,
        // 7 becomes 2 and -5 becomes 0. NaN ends as 0. A number such as 1e30 must be limited
        // before it is converted, because converting a float that does not fit an int is undefined
        // in C++.
        int stored;
    } sets[] = {{1.7f, 1}, {7.0f, 2}, {-5.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1e30f, 2}};
    for (const auto& s : sets)
    {
        hAlign->SetValue(s.set);
        EXPECT_EQ(options.GetHAlign(), s.stored) << s.set;
        // Reading back gives the stored step, not the number written, so the property and the
        // options cannot drift apart: after 1.7 both say 1.
        EXPECT_EQ(hAlign->GetValue(), static_cast<float>(s.stored)) << s.set;
    }
}

TEST(WidgetPropertyExposure, GroupCellsTakeTheirAttributesWithOrWithoutAnId)
{
    // Has no identifier in its attributes, so nothing can be published for it, yet its alignment
    // and visibility must still be set.
    Layout::CGroupLayoutCell plain(0, 0, 0, 0, 0, Layout::VerticalLayout);
    // The 4 and the 3 come back below as the horizontal margin and the spacing, because the
    // attributes name neither value, only limits. Both cells are declared before the bench and so
    // outlive the properties published over them.
    Layout::CGroupLayoutCell cell(0, 0, 4, 0, 3, Layout::HorizontalLayout);
    CHandlerBench bench;
    EXPECT_TRUE(bench.handler.ApplyGroupLayoutAttributes(
        plain, Attributes({{"internal_h_align", "left"}, {"internal_v_align", "bottom"}, {"display", "false"}})));
    EXPECT_EQ(plain.GetInternalHAlign(), Core::Align::Left);
    EXPECT_EQ(plain.GetInternalVAlign(), Core::Align::Bottom);
    EXPECT_FALSE(plain.IsVisible());

    bench.Use({"g.layout_type", "g.spacing", "g.h_margin", "g.v_margin.max", "g.internal_h_align", "g.display"});
    // The min_ and max_ attributes shape the published range, not the value: the spacing stays 3
    // within 0 to 20. The horizontal margin has no limits of its own and gets -100 to 100.
    ASSERT_TRUE(bench.handler.ApplyGroupLayoutAttributes(
        cell, Attributes({{"id", "g"}, {"min_spacing", "0"}, {"max_spacing", "20"}, {"max_v_margin", "8"}})));
    EXPECT_EQ(cell.GetInternalHAlign(), Core::Align::HCenter) << "centred both ways by default";
    EXPECT_EQ(cell.GetInternalVAlign(), Core::Align::VCenter);
    EXPECT_TRUE(cell.IsVisible());

    // The value is 0 because the cell was built horizontal, and the upper end, 2, is the stack.
    ExpectDescription(bench.Param("g.layout_type"), {"Layout", 1, 0.0f, 2.0f, 0.0f});
    EXPECT_EQ(Text(*bench.Param("g.layout_type"), 2.0f), "stack");
    ExpectDescription(bench.Param("g.spacing"), {"Spacing", 1, 0.0f, 20.0f, 3.0f});
    EXPECT_EQ(Text(*bench.Param("g.spacing"), 3.0f), "3");
    ExpectDescription(bench.Param("g.h_margin"), {"H Margin", 1, -100.0f, 100.0f, 4.0f});
    ASSERT_NE(bench.Param("g.v_margin.max"), nullptr);
    // The limit is a parameter of its own under ".max", so a skin can read the 8 without using
    // "g.v_margin".
    EXPECT_EQ(bench.Param("g.v_margin.max")->GetValue(), 8.0f);
    ExpectDescription(bench.Param("g.internal_h_align"), {"Internal H-Align", 1, 0.0f, 2.0f, 1.0f});
    ExpectDescription(bench.Param("g.display"), {"Display", 0, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(Text(*bench.Param("g.display"), 0.0f), "false");
    EXPECT_EQ(bench.Param("g.internal_v_align"), nullptr);

    // 9 lies above the range and is pulled down to 2, which the cell takes as the stack layout.
    bench.WritableParam("g.layout_type")->SetValue(9.0f);
    EXPECT_EQ(cell.GetOrientation(), Layout::StackLayout);
    bench.WritableParam("g.display")->SetValue(0.0f);
    EXPECT_FALSE(cell.IsVisible());
}

TEST(WidgetPropertyExposure, LightWidgetsTakeTheCommonAttributes)
{
    const struct
    {
        // Opacity accepts a percentage or a plain number and is limited to 0 to 1: "150%" gives 1
        // and "-2" gives 0. An empty text leaves the widget as it was, while "nan" gives 1.
        const char* opacity;
        float value;
    } opacities[] = {{"50%", 0.5f},   {"150%", 1.0f}, {"-2", 0.0f}, {"-1", 0.0f},
                     {"0.25", 0.25f}, {"", 0.7f},     {"nan", 1.0f}};
    for (const auto& c : opacities)
    {
        CHandlerBench bench;
        std::unique_ptr<GUI::ILightWidget> widget(NewLightWidget());
        // A starting opacity that no other case yields, so the empty text can be seen to change
        // nothing.
        widget->SetOpacity(0.7f);
        EXPECT_TRUE(bench.handler.ApplyLightWidgetAttributes(*widget, Attributes({{"opacity", c.opacity}})));
        EXPECT_FLOAT_EQ(widget->GetOpacity(), c.value) << c.opacity;
    }

    // Both widgets are declared before the bench and so destroyed after it, because the properties
    // published in the bench refer to them.
    const std::unique_ptr<GUI::ILightWidget> widget(NewLightWidget());
    const std::unique_ptr<GUI::ILightWidget> other(NewLightWidget());
    CHandlerBench bench;
    bench.Use({"w.mouse_over", "w.focus", "w.opacity", "w.enabled"});
    ASSERT_TRUE(bench.handler.ApplyLightWidgetAttributes(*widget, Attributes({{"id", "w"},
                                                                              {"visible", "false"},
                                                                              {"auto_focus", "true"},
                                                                              {"enabled", "false"},
                                                                              {"opacity", "50%"},
                                                                              {"anti_flicker", "true"},
                                                                              {"cursor", "system::Ibeam"}})));
    EXPECT_FALSE(widget->IsVisible());
    EXPECT_TRUE(widget->AcceptsFocus());
    EXPECT_FALSE(widget->IsEnabled());
    EXPECT_TRUE(widget->IsBuffered());
    // The widget has its own cursor object, so the test makes a second one and compares the native
    // handles instead of the pointers.
    const std::unique_ptr<GUI::ICursor> ibeam(GUI::CResourcesManager::CreateCursor(12));
    ASSERT_NE(widget->GetCursor(), nullptr);
    EXPECT_EQ(widget->GetCursor()->GetNativeHandle(), ibeam->GetNativeHandle());

    // These properties carry their full identifier as their name, unlike the layout options, which
    // have titles such as "H Align".
    ExpectDescription(bench.Param("w.mouse_over"), {"w.mouse_over", 0, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(bench.WritableParam("w.mouse_over"), nullptr) << "read-only";
    ExpectDescription(bench.Param("w.focus"), {"w.focus", 0, 0.0f, 1.0f, 0.0f});
    ExpectDescription(bench.Param("w.opacity"), {"w.opacity", 2, 0.0f, 1.0f, 0.5f});
    ASSERT_NE(bench.Param("w.enabled"), nullptr);
    // The write must reach the widget itself, which still has the 0.5 read from "50%" up to this
    // point.
    bench.WritableParam("w.opacity")->SetValue(0.9f);
    EXPECT_FLOAT_EQ(widget->GetOpacity(), 0.9f);
    EXPECT_TRUE(bench.Lines().empty());

    // Cursor names are case-sensitive: "Ibeam" was found above, "ibeam" is not. An unknown name
    // costs a warning and the default cursor, but the call still succeeds.
    EXPECT_TRUE(bench.handler.ApplyLightWidgetAttributes(
        *other, Attributes({{"buffered", "false"}, {"anti_flicker", "true"}, {"cursor", "system::ibeam"}})));
    EXPECT_FALSE(other->IsBuffered()) << "\"buffered\" wins over \"anti_flicker\"";
    EXPECT_EQ(bench.Lines(),
              std::vector<std::string>{"W 'ibeam': unknown system cursor. Using default cursor instead."});
}

// Without attributes the mode is 2. The offscreen_type "card" gives 1 and "none" gives 0, and
// buffered "false" forces 0 even next to "card". An anti_flicker of "yes" is not the same as
// leaving it out: the text is not "true", so it counts as off and gives 0.
TEST(WidgetPropertyExposure, NativeWidgetsChooseHowTheyDraw)
{
    const struct
    {
        CAttributePairs attributes;
        int mode;
    } cases[] = {
        {{}, 2},
        {{{"offscreen_type", "card"}}, 1},
        {{{"offscreen_type", "none"}}, 0},
        {{{"offscreen_type", "card"}, {"buffered", "false"}}, 0},
        {{{"anti_flicker", "true"}, {"buffered", "true"}}, 2},
        {{{"anti_flicker", "yes"}}, 0},
    };
    for (const auto& c : cases)
    {
        CHandlerBench bench;
        CDrawModeWidget widget;
        EXPECT_TRUE(bench.handler.ApplyWidgetAttributes(widget, Attributes(c.attributes)));
        EXPECT_EQ(widget.mode, c.mode);
        // With the bench's initial refresh priority the widget is not asked to redraw after each
        // invalidation.
        EXPECT_FALSE(widget.displayAfterInvalidate);
    }

    CHandlerBench bench;
    // The priority is set on the skin before the attributes are applied, since that is when the
    // widget is told how to redraw. The mode is chosen separately and still follows
    // offscreen_type.
    bench.skin.SetRefreshPriority(2);
    CDrawModeWidget widget;
    EXPECT_TRUE(bench.handler.ApplyWidgetAttributes(widget, Attributes({{"offscreen_type", "none"}})));
    EXPECT_EQ(widget.mode, 0);
    EXPECT_TRUE(widget.displayAfterInvalidate) << "a high refresh priority redraws after every invalidation";
}

// A widget goes straight into the open light widget only if light mode is on, there is such a
// parent, and system_widget is not "true". If one of these fails, it gets a native adapter and no
// light parent.
TEST(WidgetPropertyExposure, LightWidgetsGoIntoTheOpenLightWidgetOrIntoAnAdapter)
{
    const struct
    {
        bool lightMode;
        bool withParent;
        const char* systemWidget;
        bool adapted;
    } cases[] = {{true, true, "false", false},
                 {true, true, "true", true},
                 {true, false, nullptr, true},
                 {false, true, nullptr, true}};
    for (const auto& c : cases)
    {
        // Declared before the bench so that it outlives the handler state that points to it.
        const std::unique_ptr<GUI::ILightWidget> parent(NewLightWidget());
        CHandlerBench bench;
        // This is a copy, so the changes take effect only once SetHandlerState puts it back.
        auto state = bench.handler.GetHandlerState();
        state.lightMode = c.lightMode;
        state.rootLightParent = c.withParent ? parent.get() : nullptr;
        bench.handler.SetHandlerState(state);
        GUI::ILightWidget* widget = NewLightWidget();
        auto attributes = Attributes({{"id", "w"}});
        if (c.systemWidget != nullptr)
            attributes.SetValue("system_widget", c.systemWidget);
        bench.Use({"w.visible"});

        // The element has no width or height attribute, so this size is the one the layout has to
        // give the widget further down.
        CSkinUIElementsHandler::SPlacement placement(Core::C2DSize(30, 20));
        placement.mouseSensitive = true;
        EXPECT_TRUE(bench.handler.PlaceLightWidget(*widget, attributes, placement));
        const auto parents = bench.handler.GetCurrentParents();
        EXPECT_EQ(parents.light, widget) << "the widget is the parent of the elements inside";
        // The native parent tells the two ways apart: it is set when an adapter was made and null
        // when the widget went into the light parent.
        EXPECT_EQ(parents.native != nullptr, c.adapted);
        EXPECT_EQ(widget->GetParent(), c.adapted ? nullptr : parent.get());
        ASSERT_NE(bench.Param("w.visible"), nullptr);
        EXPECT_EQ(Text(*bench.Param("w.visible"), 1.0f), "Show");
        EXPECT_NE(bench.handler.GetCurrentCell(), &bench.root) << "the widget's cell is open";

        // The size and visibility checks below cover direct placement only. Publishing "w.visible"
        // was already checked for both ways.
        if (c.adapted)
            continue;
        // Placing only builds the cells. The widget gets its size when the root lays them out.
        bench.root.Update();
        EXPECT_EQ(widget->GetSize(), Core::C2DSize(30, 20));
        bench.WritableParam("w.visible")->SetValue(0.0f);
        EXPECT_FALSE(widget->IsVisible());
    }
}

// The attribute changes the default only by the exact opposite word: "false" turns a sensitive
// widget off and "true" turns an insensitive one on. Any other text, such as "yes", leaves the
// caller's choice in place.
TEST(WidgetPropertyExposure, MouseSensitivityFollowsTheCallersDefault)
{
    const struct
    {
        bool byDefault;
        const char* value;
        bool enabled;
    } cases[] = {{true, nullptr, true},   {true, "false", false}, {true, "yes", true},
                 {false, nullptr, false}, {false, "true", true},  {false, "yes", false}};
    for (const auto& c : cases)
    {
        const std::unique_ptr<GUI::ILightWidget> parent(NewLightWidget());
        CHandlerBench bench;
        auto state = bench.handler.GetHandlerState();
        state.rootLightParent = parent.get();
        bench.handler.SetHandlerState(state);
        GUI::ILightWidget* widget = NewLightWidget();
        auto attributes = Attributes({});
        if (c.value != nullptr)
            attributes.SetValue("mouse_sensitive", c.value);
        // The size is irrelevant here, so no default size is applied and both directions are left
        // automatic.
        CSkinUIElementsHandler::SPlacement placement{Core::C2DSize()};
        placement.mouseSensitive = c.byDefault;
        placement.autoWidth = true;
        placement.autoHeight = true;
        placement.applyDefaultSize = false;
        EXPECT_TRUE(bench.handler.PlaceLightWidget(*widget, attributes, placement));
        EXPECT_EQ(widget->IsHitTestEnabled(), c.enabled) << c.byDefault << " " << (c.value ? c.value : "-");
    }
}

TEST(WidgetPropertyExposure, ParameterControlsPublishTheirAxisAndValue)
{
    DataModel::Objects::CCaptureParam param;
    // A maximum other than 1 makes the control's 0 to 1 position differ from the parameter's own
    // value, so the write at the end shows the conversion.
    param.GetInfo().SetMax(10.0f);
    DataModel::Controls::CParamControl control(param);
    CHandlerBench bench;
    bench.Use({"k.x_zoom", "k.x_offset", "k.x_positions_count", "k.x_value", "k.x_reverse"});
    // Attributes are read with the prefix "x_". The bare "zoom" of 3 is there to be ignored: the
    // control ends up with the 2 from "x_zoom". The published identifiers carry the same prefix,
    // as in "k.x_zoom".
    ASSERT_TRUE(bench.handler.ApplyParamControlAttributes(control,
                                                          Attributes({{"id", "k"},
                                                                      {"x_zoom", "2"},
                                                                      {"x_offset", "0.5"},
                                                                      {"x_max_zoom", "4"},
                                                                      {"x_positions_count", "5"},
                                                                      {"x_reverse", "true"},
                                                                      {"x_fine_ratio", "3"},
                                                                      {"zoom", "3"}}),
                                                          "x_"));
    EXPECT_EQ(control.GetZoom(), 2.0f);
    EXPECT_EQ(control.GetScroll(), 0.5f);
    EXPECT_EQ(control.GetStepsCount(), 5);
    EXPECT_TRUE(control.IsReverse());
    EXPECT_EQ(control.GetFineRatio(), 3);

    // The upper end, 4, comes from "x_max_zoom".
    ExpectDescription(bench.Param("k.x_zoom"), {"k.x_zoom", 2, 1.0f, 4.0f, 2.0f});
    ExpectDescription(bench.Param("k.x_offset"), {"k.x_offset", 2, 0.0f, 1.0f, 0.5f});
    ExpectDescription(bench.Param("k.x_positions_count"), {"k.x_positions_count", 1, 0.0f, 1.0f, 5.0f});
    ExpectDescription(bench.Param("k.x_value"), {"k.x_value", 1, 0.0f, 1.0f, control.GetPosition()});
    ASSERT_NE(bench.Param("k.x_reverse"), nullptr);

    DataModel::ParamObject* value = bench.WritableParam("k.x_value");
    // An edit is bracketed by Capture and Release, and both the property and the skin data must
    // show the capture for exactly that time.
    value->Capture();
    EXPECT_TRUE(value->IsCaptured());
    EXPECT_TRUE(bench.skin.IsCaptured()) << "the skin data follows the control's edits";
    value->SetValue(0.5f);
    // The property is written as a position: 0.5 of a range from 0 to 10 puts 5 into the
    // parameter.
    EXPECT_EQ(param.GetValue(), 5.0f);
    value->Release();
    EXPECT_FALSE(value->IsCaptured());
    EXPECT_FALSE(bench.skin.IsCaptured());
}

// Counts change notifications. The listener is bound to this object's address, so an instance must
// stay where it was created: a copy's listener would still count into the original.
struct SChanges
{
    void Count() { ++count; }
    int count = 0;
    Core::TCommand<SChanges> listener{this, &SChanges::Count};
};

TEST(WidgetPropertyExposure, ThePushedStateIsPublishedForReadingOnly)
{
    std::unique_ptr<GUI::ILightWidget> widget(NewLightWidget());
    // The state needs the concrete CLightWidget. A cast to a reference throws when the type does
    // not match, so a wrong widget fails here and not later.
    DataModel::GUIWidgets::CPushableWidgetState state(dynamic_cast<GUI::CLightWidget&>(*widget));
    CHandlerBench bench;
    bench.Use({"b.pushed"});
    ASSERT_TRUE(bench.handler.ExposePushedState(state, Attributes({{"id", "b"}})));

    DataModel::ConstParamObject* pushed = bench.Param("b.pushed");
    ExpectDescription(pushed, {"Pushed", 0, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(Text(*pushed, 1.0f), "down");
    EXPECT_EQ(bench.WritableParam("b.pushed"), nullptr) << "skins only read it";

    SChanges changes;
    pushed->GetValueChangedEventProvider().AddListener(&changes.listener);
    // The change is made on the state, not through the property, which has to pick it up and
    // notify its listeners exactly once.
    state.SetPushed(true);
    EXPECT_EQ(pushed->GetValue(), 1.0f);
    EXPECT_EQ(changes.count, 1);
    // The counter is declared last and destroyed first, so its listener has to be removed while
    // the property still exists.
    pushed->GetValueChangedEventProvider().RemoveListener(&changes.listener);
}

// Identifiers are built from the element's id, a dot, the prefix and the property name: "v",
// "x_curve." and "y_zoom" give "v.x_curve.y_zoom".
TEST(WidgetPropertyExposure, ViewersAnd3DObjectsPublishTheirSettings)
{
    // The viewed objects, the viewers and the 3D object are all declared before the bench, so they
    // outlive the properties published over them.
    DataModel::Objects::CCaptureCurve curve;
    DataModel::Controls::CCurveViewer curveViewer(curve);
    DataModel::Objects::CCaptureSurface surface;
    DataModel::Controls::CSurfaceViewer surfaceViewer(surface);
    DataModel::Objects::CCaptureParam param;
    DataModel::Controls::CParamViewer meter(param);
    Graphics::C3DCompositeObject object;
    CHandlerBench bench;
    bench.Use({"v.x_curve.orientation", "v.x_curve.y_zoom", "s.z_offset", "m.value", "o.opacity", "o.visible"});

    EXPECT_TRUE(bench.handler.ApplyCurveViewerAttributes(
        curveViewer,
        Attributes({{"id", "v"}, {"orientation", "vertical"}, {"x_curve.y_zoom", "3"}, {"x_curve.x_scale", "log"}}),
        "x_curve."));
    EXPECT_TRUE(curveViewer.IsVertical()) << "\"orientation\" is read without the prefix";
    EXPECT_EQ(curveViewer.GetYConfig().GetZoom(), 3.0f);
    // The orientation is read from the bare attribute but published with the prefix. Vertical is 1
    // and horizontal is 0.
    ExpectDescription(bench.Param("v.x_curve.orientation"), {"v.x_curve.orientation", 0, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(Text(*bench.Param("v.x_curve.orientation"), 0.0f), "horizontal");
    // No maximum zoom is given for the curve, so the range runs to 10, whereas "x_max_zoom"
    // narrowed it to 4 for the parameter control.
    ExpectDescription(bench.Param("v.x_curve.y_zoom"), {"v.x_curve.y_zoom", 2, 1.0f, 10.0f, 3.0f});

    EXPECT_TRUE(bench.handler.ApplySurfaceViewerAttributes(
        surfaceViewer, Attributes({{"id", "s"}, {"z_offset", "0.25"}, {"x_positions_count", "4"}}), ""));
    EXPECT_EQ(surfaceViewer.GetZConfig().GetScroll(), 0.25f);
    EXPECT_EQ(surfaceViewer.GetXConfig().GetStepsCount(), 4);
    ASSERT_NE(bench.WritableParam("s.z_offset"), nullptr);
    // The attribute set the scroll to 0.25. Writing another value shows that the property drives
    // the viewer's Z axis afterwards too.
    bench.WritableParam("s.z_offset")->SetValue(0.75f);
    EXPECT_EQ(surfaceViewer.GetZConfig().GetScroll(), 0.75f);

    EXPECT_TRUE(bench.handler.ExposeParamViewerValue(meter, Attributes({{"id", "m"}})));
    // The expected value is taken from the meter's position, which is what the property shows,
    // rather than from the parameter.
    ExpectDescription(bench.Param("m.value"), {"m.value", 2, 0.0f, 1.0f, meter.GetPosition()});
    EXPECT_EQ(bench.WritableParam("m.value"), nullptr) << "a meter's value is read-only";

    EXPECT_TRUE(bench.handler.Apply3DObjectAttributes(
        object, Attributes({{"id", "o"}, {"opacity", "0.5"}, {"visible", "false"}})));
    ExpectDescription(bench.Param("o.opacity"), {"o.opacity", 2, 0.0f, 1.0f, 0.5f});
    ExpectDescription(bench.Param("o.visible"), {"o.visible", 0, 0.0f, 1.0f, 0.0f});
    // The object was hidden by its attribute, so becoming visible can only come from this write.
    bench.WritableParam("o.visible")->SetValue(1.0f);
    EXPECT_TRUE(object.IsVisible());
}

// A width within bounds is kept as it is, 250, while a height of 99999 is cut to MaxSkinSize. The
// colour of the edit area falls back to the background colour unless it has an attribute of its
// own.
TEST(WidgetPropertyExposure, TextEditBoxesTakeTheStyleAndABoundedSize)
{
    DataModel::Objects::CCaptureString text;
    CHandlerBench bench;
    auto* box = new GUI::Widgets::CTextEditBoxBase(&text);
    EXPECT_TRUE(bench.handler.PlaceTextEditBox(
        *box, Attributes({{"background_color", "#112233"}, {"width", "250"}, {"height", "99999"}})));
    EXPECT_EQ(box->GetBackgroundColor(), (Core::CRGBColor{0x11, 0x22, 0x33}));
    EXPECT_EQ(box->GetEditBackgroundColor(), (Core::CRGBColor{0x11, 0x22, 0x33})) << "follows the background";
    // The box is a native widget, so it becomes the native parent for what follows, not the light
    // one.
    EXPECT_EQ(bench.handler.GetCurrentParents().native, box);
    // The size is not set until the layout runs, so it is checked after this.
    bench.root.Update();
    EXPECT_EQ(box->GetSize(), Core::C2DSize(250, MaxSkinSize));

    // The same background with an explicit edit colour shows that the fallback does not override
    // the attribute.
    auto* other = new GUI::Widgets::CTextEditBoxBase(&text);
    EXPECT_TRUE(bench.handler.PlaceTextEditBox(
        *other, Attributes({{"background_color", "#112233"}, {"background_edit_color", "#445566"}})));
    EXPECT_EQ(other->GetEditBackgroundColor(), (Core::CRGBColor{0x44, 0x55, 0x66}));
}

// A duplicate identifier is reported through the return value, but it does not undo the placement:
// the second widget gets its parent and becomes the current one. Callers must therefore still
// close the element after a failure.
TEST(WidgetPropertyExposure, ASecondElementWithTheSameIdFailsButStaysInTheLayout)
{
    const std::unique_ptr<GUI::ILightWidget> parent(NewLightWidget());
    CHandlerBench bench;
    auto state = bench.handler.GetHandlerState();
    state.rootLightParent = parent.get();
    bench.handler.SetHandlerState(state);
    bench.Use({"w.visible"});
    const auto attributes = Attributes({{"id", "w"}});

    CSkinUIElementsHandler::SPlacement placement(Core::C2DSize(5, 5));
    placement.mouseSensitive = true;
    GUI::ILightWidget* first = NewLightWidget();
    // Placing opens the widget's cell and makes the widget the current parent. EndElement closes
    // both again, so the second widget lands beside the first and not inside it.
    bench.handler.BeginElement();
    EXPECT_TRUE(bench.handler.PlaceLightWidget(*first, attributes, placement));
    bench.handler.EndElement();
    GUI::ILightWidget* second = NewLightWidget();
    bench.handler.BeginElement();
    EXPECT_FALSE(bench.handler.PlaceLightWidget(*second, attributes, placement));
    EXPECT_EQ(second->GetParent(), parent.get()) << "placed all the same";
    EXPECT_EQ(bench.handler.GetCurrentParents().light, second);
    // Both widgets start visible, so hiding through the shared identifier shows which one it
    // belongs to.
    bench.WritableParam("w.visible")->SetValue(0.0f);
    EXPECT_FALSE(first->IsVisible()) << "the identifier stays the first element's";
    EXPECT_TRUE(second->IsVisible());
    bench.handler.EndElement();
    // The failed element was closed like the first one, which leaves no cell open above the root.
    EXPECT_EQ(bench.handler.GetCurrentCell(), &bench.root);
}

// "margin" sets both directions and a specific attribute overrides it: "margin" 4 with "v_margin"
// 0 gives 4 and 0. Layout names are case-sensitive, so "Row" is not known and leaves the vertical
// layout, while "row" gives the horizontal one.
TEST(WidgetPropertyExposure, WidgetCellsTakeMarginsSpacingAndLayoutType)
{
    const struct
    {
        CAttributePairs attributes;
        int hMargin;
        int vMargin;
        int spacing;
        Layout::ELayoutType type;
    } cases[] = {
        {{}, 0, 0, 0, Layout::VerticalLayout},
        {{{"margin", "4"}, {"v_margin", "0"}, {"spacing", "2"}}, 4, 0, 2, Layout::VerticalLayout},
        {{{"h_margin", "3"}, {"layout_type", "row"}}, 3, 0, 0, Layout::HorizontalLayout},
        {{{"layout_type", "layer_stack"}}, 0, 0, 0, Layout::StackLayout},
        {{{"layout_type", "column"}}, 0, 0, 0, Layout::VerticalLayout},
        {{{"layout_type", "Row"}}, 0, 0, 0, Layout::VerticalLayout},
    };
    for (const auto& c : cases)
    {
        // The test owns the widget here and declares it before the bench, so the cell made for it
        // never outlives it.
        const std::unique_ptr<GUI::ILightWidget> widget(NewLightWidget());
        CHandlerBench bench;
        GUI::CLightWidgetLayoutCell* cell = bench.handler.CreateLightWidgetCell(
            *widget, Attributes(c.attributes), Core::C2DSize(10, 10), false, false, true);
        ASSERT_NE(cell, nullptr);
        // The new cell is not only returned but also left open, so that elements inside the widget
        // would go into it.
        EXPECT_EQ(bench.handler.GetCurrentCell(), cell);
        EXPECT_EQ(cell->GetHMargin(), c.hMargin);
        EXPECT_EQ(cell->GetVMargin(), c.vMargin);
        EXPECT_EQ(cell->GetSpacing(), c.spacing);
        EXPECT_EQ(cell->GetOrientation(), c.type);
    }
}

} // namespace
} // namespace Orvex::SkinEngine
