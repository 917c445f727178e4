// Linear meters and sliders: their three image sets, their state slots and
// the size of a track with its thumb.
#include "Common/Orvex/SkinEngine/UI/ParamControlElementsTesting.h"
#include "Common/Orvex/SkinEngine/UI/SkinWindowTesting.h"

#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/SkinWidgets/GUIImageParamLinearMeter.h"
#include "Orvex/SkinWidgets/SkinLinearParamSlider.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CSkinLinearParamSlider;
using Testing::CElementBench;
using Testing::Handler;

TEST(SkinLinearElements, ASliderMakesRoomForItsThumbAtBothEndsOfItsTravel)
{
    const struct
    {
        CElementBench::CPairs pairs;
        Core::C2DSize track;
        Core::C2DSize thumb;
        Core::C2DSize size;
    } cases[] = {
        {{{"orientation", "horizontal"}}, {100, 20}, {21, 15}, {120, 20}},
        {{{"thumb_v_center", "0"}, {"margin_before", "5"}, {"margin_after", "5"}}, {20, 200}, {11, 15}, {20, 209}},
        {{{"orientation", "horizontal"}, {"width", "150"}}, {100, 20}, {21, 15}, {150, 20}},
        {{{"orientation", "horizontal"}, {"height", "30"}}, {100, 20}, {21, 15}, {120, 30}},
        {{{"orientation", "horizontal"}, {"thumb_h_center", "0"}}, {100, 20}, {21, 15}, {120, 20}},
        {{{"orientation", "horizontal"}, {"margin_before", "10"}, {"margin_after", "10"}},
         {100, 20},
         {21, 15},
         {100, 20}},
        {{{"orientation", "Horizontal"}}, {100, 20}, {21, 15}, {100, 34}},
    };
    for (const auto& c : cases)
    {
        CElementBench bench;
        CElementBench::CPairs pairs = c.pairs;
        pairs.emplace_back("param_id", "p");
        pairs.emplace_back("image", bench.Picture("track.png", c.track.width, c.track.height));
        pairs.emplace_back("thumb_image", bench.Picture("thumb.png", c.thumb.width, c.thumb.height));
        auto* slider = bench.Open<CSkinLinearParamSlider>(&Handler::OpenImageParamSlider, pairs);
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(bench.result);
        EXPECT_EQ(slider->GetGraphics().GetSize(), c.size) << c.pairs.front().first << "=" << c.pairs.front().second;
        EXPECT_TRUE(slider->IsHitTestEnabled());
    }
}

TEST(SkinLinearElements, SliderStateImagesGoToTheirSlots)
{
    CElementBench bench;
    auto* slider = bench.Open<CSkinLinearParamSlider>(&Handler::OpenImageParamSlider,
                                                      {{"image", bench.Picture("t.png", 10, 5)},
                                                       {"image_disabled", bench.Picture("t_off.png", 11, 5)},
                                                       {"image_focus", bench.Picture("t_focus.png", 12, 5)},
                                                       {"image_hover", bench.Picture("t_over.png", 13, 5)},
                                                       {"image_selected_focus", bench.Picture("s_focus.png", 14, 5)},
                                                       {"thumb_image_hover", bench.Picture("th_over.png", 15, 5)}});
    ASSERT_NE(slider, nullptr);
    auto& graphics = slider->GetGraphics();
    const struct
    {
        Graphics::CImageCatalog& catalog;
        int slot;
        int width;
    } cases[] = {{graphics.GetTrack().GetImages(), 1, 10},         {graphics.GetTrack().GetImages(), 0, 11},
                 {graphics.GetTrack().GetImages(), 2, 12},         {graphics.GetTrack().GetImages(), 3, 13},
                 {graphics.GetTrack().GetSelectedImages(), 2, 14}, {graphics.GetThumb().GetCatalog(), 3, 15}};
    for (const auto& c : cases)
    {
        ASSERT_NE(c.catalog.GetImage(c.slot), nullptr) << c.width;
        EXPECT_EQ(c.catalog.GetImage(c.slot)->GetSize().width, c.width);
    }
    EXPECT_EQ(graphics.GetThumb().GetCatalog().GetImage(1), nullptr) << "a missing state image is simply absent";
}

TEST(SkinLinearElements, OnlyAPixelRangeOfAtLeastOnePixelReachesTheSlider)
{
    const struct
    {
        const char* value;
        float range;
    } cases[] = {{"250", 250.0f}, {"0", 100.0f}, {"-5", 100.0f}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        auto* slider = bench.Open<CSkinLinearParamSlider>(&Handler::OpenImageParamSlider,
                                                          {{"orientation", "horizontal"},
                                                           {"image", bench.Picture("track.png", 100, 8)},
                                                           {"pixel_range", c.value}});
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetKeyboardControl().GetPixelRange(), c.range) << c.value;
    }
}

TEST(SkinLinearElements, ALinearMeterKeepsItsCentresInTheMiddle)
{
    const struct
    {
        CElementBench::CPairs pairs;
        Core::C2DSize size;
    } cases[] = {
        {{}, {120, 24}},
        {{{"h_center", "0"}, {"v_center", "0"}, {"thumb_h_center", "0"}, {"thumb_v_center", "0"}}, {120, 24}},
        {{{"width", "60"}}, {60, 24}}};
    for (const auto& c : cases)
    {
        CElementBench bench;
        bench.bench.Use({"lm.value"});
        CElementBench::CPairs pairs = c.pairs;
        pairs.emplace_back("id", "lm");
        pairs.emplace_back("orientation", "horizontal");
        pairs.emplace_back("image", bench.Picture("track.png", 100, 20));
        pairs.emplace_back("image_selected", bench.Picture("full.png", 90, 24));
        pairs.emplace_back("thumb_image", bench.Picture("thumb.png", 21, 15));
        auto* meter = bench.Open<CGUIImageParamLinearMeter>(&Handler::OpenImageParamLinearMeter, pairs);
        ASSERT_NE(meter, nullptr);
        EXPECT_TRUE(bench.result);
        EXPECT_EQ(meter->GetGraphics().GetSize(), c.size);
        EXPECT_FALSE(meter->IsHitTestEnabled());
        EXPECT_NE(bench.bench.Param("lm.value"), nullptr);
    }
}

TEST(SkinLinearElements, ALinearMeterWithoutThumbIsAsLargeAsItsLargestTrackImage)
{
    CElementBench bench;
    auto* meter = bench.Open<CGUIImageParamLinearMeter>(
        &Handler::OpenImageParamLinearMeter,
        {{"image", bench.Picture("track.png", 30, 100)}, {"image_selected", bench.Picture("full.png", 34, 90)}});
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetGraphics().GetSize(), Core::C2DSize(34, 100));
}

TEST(SkinLinearElements, ControlsAndMetersDrawTheirParameter)
{
    Testing::CSkinWindowBench bench;
    const struct
    {
        const char* name;
        Core::C2DSize size;
        Core::CRGBColor color;
    } pictures[] = {{"knob.png", {20, 40}, {200, 40, 40}},
                    {"switch.png", {16, 16}, {40, 160, 60}},
                    {"track.png", {60, 8}, {90, 90, 90}},
                    {"track_selected.png", {60, 8}, {240, 150, 20}},
                    {"thumb.png", {9, 14}, {30, 30, 120}},
                    {"column.png", {10, 50}, {70, 70, 70}},
                    {"column_selected.png", {10, 50}, {20, 200, 220}}};
    for (const auto& picture : pictures)
        Testing::WritePicture(bench.folder.Join(picture.name), picture.size.width, picture.size.height,
                              picture.color);
    ASSERT_TRUE(bench.Open(R"(<SKIN background_color="#FFFFFF"><PARAM id="p" max="1" default="0.5"/><ROW>)"
                           R"(<IMAGE_PARAM_KNOB param_id="p" image="knob.png"/>)"
                           R"(<IMAGE_PARAM_TOGGLE_SWITCH param_id="p" image="switch.png"/>)"
                           R"(<IMAGE_PARAM_SLIDER param_id="p" orientation="horizontal" image="track.png")"
                           R"( thumb_image="thumb.png"/>)"
                           R"(<IMAGE_PARAM_LINEAR_METER param_id="p" image="column.png"/></ROW></SKIN>)"));
    bench.window->SetPosition(Core::C2DPoint(5, 5));
    Testing::ExpectLooksAsBefore(bench.host, "param_controls");
}

} // namespace
} // namespace Orvex::SkinEngine
