// The elements that show or edit one parameter: what each widget takes from
// its element's attributes and how it is sized.
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinWidgets/GUIImageParamButton.h"
#include "Orvex/SkinWidgets/GUIImageParamKnob.h"
#include "Orvex/SkinWidgets/GUIImageParamMeter.h"
#include "Orvex/SkinWidgets/GUIImageParamToggleSwitch.h"
#include "Orvex/SkinWidgets/GUIInvisibleParamButton.h"
#include "Orvex/SkinWidgets/GUIParamTextControl.h"
#include "Orvex/SkinWidgets/GUIParamTextWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

using DataModel::GUIWidgets::CGUIImageParamButton;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using DataModel::GUIWidgets::CGUIInvisibleParamButton;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUIParamTextWidget;
using Testing::CElementBench;
using Testing::Handler;

// The size of a frame is the strip's size divided by the frame count along the stacking direction.
// Two frames of the 40 by 20 strip are 40 by 10 when stacked and 20 by 20 when side by side; four
// stacked ones are 40 by 5. With no count given the knob assumes two.
TEST(SkinParamControlElements, AKnobIsOneFrameOfItsFilmStrip)
{
    // The strip is 40 × 20: frames stacked top to bottom unless the strip
    // is exactly "horizontal"; a count below one frame is one frame.
    const struct
    {
        // The one attribute added to the image. The first row's param_id has no bearing on the
        // picture, so that row shows the defaults.
        const char* name;
        const char* value;
        int frames;
        Core::C2DSize size;
    } cases[] = {{"param_id", "k", 2, {40, 10}},
                 {"image_orientation", "horizontal", 2, {20, 20}},
                 {"image_orientation", "Horizontal", 2, {40, 10}},
                 {"images_count", "4", 4, {40, 5}},
                 {"images_count", "0", 1, {40, 20}},
                 {"images_count", "-3", 1, {40, 20}}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        // A null cell or a missing image would hide the point of the test, so the strip is drawn
        // anew for each row at the same size.
        auto* knob = bench.Open<CGUIImageParamKnob>(
            &Handler::OpenImageParamKnob, {{"image", bench.Picture("strip.png", 40, 20)}, {c.name, c.value}});
        ASSERT_NE(knob, nullptr);
        EXPECT_TRUE(bench.result);
        EXPECT_EQ(knob->GetGraphics().GetImagesCount(), c.frames) << c.name << "=" << c.value;
        EXPECT_EQ(knob->GetGraphics().GetSize(), c.size) << c.name << "=" << c.value;
        // A knob has to receive the mouse, unlike the meter and the plain text tested below.
        EXPECT_TRUE(knob->IsHitTestEnabled());
    }
}

// Values from 1 up are applied; 0 and negative ones leave the knob's default. The row for 1 pins
// the lower edge.
TEST(SkinParamControlElements, OnlyAPixelRangeOfAtLeastOnePixelReachesTheKnob)
{
    CElementBench bench;
    // Read from a knob opened without the attribute, so the expected fallback follows the widget's
    // default instead of repeating a number.
    const float byDefault =
        bench.Open<CGUIImageParamKnob>(&Handler::OpenImageParamKnob, {})->GetMouseControl().GetPixelRange();
    const struct
    {
        const char* value;
        float range;
    } cases[] = {{"250", 250.0f}, {"1", 1.0f}, {"0", byDefault}, {"-1", byDefault}, {"-40", byDefault}};
    for (const auto& c : cases)
    {
        auto* knob = bench.Open<CGUIImageParamKnob>(&Handler::OpenImageParamKnob, {{"pixel_range", c.value}});
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->GetMouseControl().GetPixelRange(), c.range) << c.value;
        // Mouse and keyboard control each hold their own range, so a value applied to one alone
        // would make the two behave differently.
        EXPECT_EQ(knob->GetKeyboardControl().GetPixelRange(), c.range) << c.value;
    }
}

// The comparison is with the exact lower-case word: "False" still loops, as does a missing
// attribute.
TEST(SkinParamControlElements, ButtonsLoopUnlessToldExactlyFalse)
{
    const struct
    {
        const char* value;
        bool loop;
    } cases[] = {{nullptr, true}, {"false", false}, {"False", true}, {"true", true}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        // For the null row the list stays empty, so the attribute is really absent rather than
        // present without a value.
        CElementBench::CPairs pairs;
        if (c.value != nullptr)
            pairs.emplace_back("loop", c.value);
        auto* image = bench.Open<CGUIImageParamButton>(&Handler::OpenImageParamButton, pairs);
        // Both kinds of button get the same attributes, so they must read loop in the same way.
        auto* invisible = bench.Open<CGUIInvisibleParamButton>(&Handler::OpenInvisibleParamButton, pairs);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(invisible, nullptr);
        EXPECT_EQ(image->GetUserControl().IsLoop(), c.loop) << (c.value ? c.value : "-");
        EXPECT_EQ(invisible->GetUserControl().IsLoop(), c.loop) << (c.value ? c.value : "-");
        // No image count is given, so this is the button's default: two frames.
        EXPECT_EQ(image->GetGraphics().GetImagesCount(), 2);
    }
}

// Only -1 asks a side to follow the content. Any other negative number counts as a given size and
// ends up as 0, so "-7" gives a width of 0 with automatic width off. The button has no content
// here, so a side that follows it is 0 as well, and the flags are what tell the two apart.
TEST(SkinParamControlElements, InvisibleButtonsFollowTheirContentWhereNoSizeIsGiven)
{
    const struct
    {
        const char* width;
        const char* height;
        bool autoWidth;
        bool autoHeight;
        Core::C2DSize size;
    } cases[] = {{"40", "-1", false, true, {40, 0}},
                 {"-1", "25", true, false, {0, 25}},
                 {"40", "25", false, false, {40, 25}},
                 {"-7", "25", false, false, {0, 25}}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        auto* button = bench.Open<CGUIInvisibleParamButton>(&Handler::OpenInvisibleParamButton,
                                                            {{"width", c.width}, {"height", c.height}});
        ASSERT_NE(button, nullptr);
        // The automatic flags belong to the group cell, not to the general cell type the bench
        // keeps, so the cast also checks which kind of cell was made.
        auto* cell = dynamic_cast<Layout::CBaseGroupLayoutCell*>(bench.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetAutoWidth(), c.autoWidth) << c.width << "x" << c.height;
        EXPECT_EQ(cell->GetAutoHeight(), c.autoHeight) << c.width << "x" << c.height;
        // The cell's size is read after the layout has run, because the attributes alone do not
        // show what size it settles on.
        bench.bench.root.Update();
        EXPECT_EQ(cell->GetSize(), c.size) << c.width << "x" << c.height;
        EXPECT_TRUE(button->IsHitTestEnabled());
    }
}

// Width and height are each the largest over the state images, taken separately: 12 by 8 and 14 by
// 6 give 14 by 8, a size neither picture has.
TEST(SkinParamControlElements, PushableWidgetsTakeTheLargestStateImageAndPublishPushed)
{
    CElementBench bench;
    // Named before the widget is opened, so that its pushed state is published.
    bench.bench.Use({"sw.pushed"});
    auto* toggle = bench.Open<CGUIImageParamToggleSwitch>(&Handler::OpenImageParamToggleSwitch,
                                                          {{"id", "sw"},
                                                           {"param_id", "p"},
                                                           {"image", bench.Picture("sw.png", 12, 8)},
                                                           {"image_pushed", bench.Picture("down.png", 14, 6)}});
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(bench.result);
    EXPECT_EQ(toggle->GetGraphics().GetSize(), Core::C2DSize(14, 8));
    ASSERT_NE(bench.bench.Param("sw.pushed"), nullptr);
    // The state is changed on the widget and read through the parameter, so the parameter has to
    // follow the widget after opening. Pushed reads as 1.
    toggle->GetPushableState().SetPushed(true);
    EXPECT_EQ(bench.bench.Param("sw.pushed")->GetValue(), 1.0f);
    EXPECT_EQ(bench.bench.WritableParam("sw.pushed"), nullptr) << "the skin only reads the pushed state";
}

// The 30 by 60 strip holds three frames, so the meter is 30 by 20. It only displays, so it must
// let the mouse pass.
TEST(SkinParamControlElements, AMeterIsNotMouseSensitiveAndPublishesItsValue)
{
    CElementBench bench;
    bench.bench.Use({"m.value"});
    auto* meter = bench.Open<CGUIImageParamMeter>(
        &Handler::OpenImageParamMeter,
        {{"id", "m"}, {"image", bench.Picture("m.png", 30, 60)}, {"images_count", "3"}});
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(bench.result);
    EXPECT_EQ(meter->GetGraphics().GetSize(), Core::C2DSize(30, 20));
    EXPECT_FALSE(meter->IsHitTestEnabled());
    EXPECT_NE(bench.bench.Param("m.value"), nullptr);
}

// A pushed control without a colour of its own takes the hover or focus colour if one is given,
// else the plain one. A disabled control skips those and falls back straight to the plain colour:
// with blue text and red hover, pushed is red but disabled is blue.
TEST(SkinParamControlElements, TextControlStateColoursDefaultToThePreviousState)
{
    const Core::CRGBColor blue{0, 0, 255};
    const Core::CRGBColor red{255, 0, 0};
    const Core::CRGBColor green{0, 255, 0};
    const struct
    {
        CElementBench::CPairs pairs;
        Core::CRGBColor pushed;
        Core::CRGBColor disabled;
    } cases[] = {{{{"text_color", "#0000FF"}, {"text_color_hover", "#FF0000"}}, red, blue},
                 {{{"text_color", "#0000FF"}, {"text_color_focus", "#00FF00"}}, green, blue},
                 {{{"text_color", "#0000FF"}, {"text_color_disabled", "#FF0000"}}, blue, red},
                 {{{"text_color", "#0000FF"}, {"text_color_hover", "#FF0000"}, {"text_color_pushed", "#00FF00"}},
                  green,
                  blue}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        auto* control = bench.Open<CGUIParamTextControl>(&Handler::OpenParamTextControl, c.pairs);
        ASSERT_NE(control, nullptr);
        // Held by reference, so each later read shows the colour the control has set for its
        // current state.
        const Graphics::CTextDrawer& drawer = control->GetGraphics().GetTextDrawer();
        EXPECT_EQ(drawer.GetTextColor(), blue);
        control->GetPushableState().SetPushed(true);
        EXPECT_EQ(drawer.GetTextColor(), c.pushed);
        // The control is still pushed at this point, so this also checks that the disabled colour
        // wins over the pushed one.
        control->SetEnabled(false);
        EXPECT_EQ(drawer.GetTextColor(), c.disabled);
    }
}

// Word breaking needs a width to break at. Both rows ask for it, but the one without a width must
// drop the flag, since the text then sets the width itself.
TEST(SkinParamControlElements, ATextWithoutWidthGrowsWithItsTextAndDoesNotWrap)
{
    const struct
    {
        const char* width;
        bool wraps;
        bool autoWidth;
    } cases[] = {{nullptr, false, true}, {"80", true, false}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        // Asked for in every row, so the wrapping result depends on the width alone.
        CElementBench::CPairs pairs = {{"word_break", "true"}};
        if (c.width != nullptr)
            pairs.emplace_back("width", c.width);
        auto* text = bench.Open<CGUIParamTextWidget>(&Handler::OpenParamText, pairs);
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(bench.result);
        EXPECT_EQ((text->GetGraphics().GetTextFormat().flags & Graphics::CTextFormat::WordBreak) != 0, c.wraps);
        EXPECT_FALSE(text->IsHitTestEnabled());
        // Only a given width is a fixed number to compare with; without one, it would depend on
        // the text and its font.
        if (c.width != nullptr)
        {
            bench.bench.root.Update();
            EXPECT_EQ(bench.cell->GetSize().width, 80);
        }
    }
}

TEST(SkinParamControlElements, EveryElementInASkinFollowsTheParameterItNames)
{
    // Elements that publish their value show the model parameter once the
    // skin is loaded; the others must at least load bound.
    const struct
    {
        const char* element;
        bool publishesValue;
    } cases[] = {{"IMAGE_PARAM_KNOB", true},
                 {"IMAGE_PARAM_BUTTON", true},
                 {"IMAGE_PARAM_TOGGLE_SWITCH", true},
                 {"IMAGE_PARAM_MENU_BUTTON", true},
                 {"INVISIBLE_PARAM_BUTTON", true},
                 {"INVISIBLE_PARAM_TOGGLE_SWITCH", true},
                 {"INVISIBLE_PARAM_MENU_BUTTON", true},
                 {"IMAGE_PARAM_METER", true},
                 {"PARAM_TEXT_CONTROL", true},
                 {"IMAGE_PARAM_LINEAR_METER", true},
                 {"IMAGE_PARAM_SLIDER", true},
                 {"PARAM_TEXT", false},
                 {"PARAM_TEXT_EDIT_BOX", false}};
    for (const auto& c : cases)
    {
        Testing::CSkinWindowBench bench;
        // The link makes the skin use "w.value", which gets it published. An element that
        // publishes no value gets no link, as there would be no source for it.
        const std::string link = c.publishesValue ? R"(<PARAM_LINK from="w.value" to="seen"/>)" : "";
        ASSERT_TRUE(bench.Open(R"(<SKIN><PARAM id="p" max="1"/><PARAM id="seen" max="1"/>)" + link + "<" +
                               c.element + R"( id="w" param_id="p"/></SKIN>)"))
            << c.element;
        // For these elements the successful load above is the whole test.
        if (!c.publishesValue)
            continue;
        // The change is made on the model's parameter after loading and read back through the
        // element's published value, so it has to pass through the widget. The maximum of 1 set in
        // the skin leaves room for it.
        bench.Find<DataModel::ParamObject>("p")->SetValue(1.0f);
        EXPECT_EQ(bench.Value("w.value"), 1.0f) << c.element;
    }
}

// No parameter called "nope" is declared in this skin, and the unresolved name must make the load
// fail instead of leaving the knob unbound.
TEST(SkinParamControlElements, AnElementNamingNoParameterFailsTheSkin)
{
    Testing::CSkinWindowBench bench;
    EXPECT_FALSE(bench.Open(R"(<SKIN><IMAGE_PARAM_KNOB param_id="nope"/></SKIN>)"));
}

} // namespace
} // namespace Orvex::SkinEngine
