/*
 * Checks that a meter shows its parameter as one film strip frame, chosen by the value's place in
 * the range, and leaves the mouse to the widget under it. The fixture gives it strips for the
 * enabled and the disabled state; the tests then change or swap the parameter and compare frame
 * numbers and pixels.
 */
#include "Orvex/SkinWidgets/GUIImageParamMeter.h"

#include "FilmStrips.h"
#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CLoggedParam;
using Testing::FrameColour;

// A meter at (40, 30) with an enabled and a disabled strip of `frames`
// frames of 16 × 4.
struct SImageMeter : Testing::THostedWidget<CGUIImageParamMeter>
{
    SImageMeter(CLoggedParam& param, int frames) : THostedWidget(Core::C2DPoint(40, 30), param)
    {
        CGUIImageParamMeterGraphics& graphics = widget->GetGraphics();
        // The strips hold 64 frames whatever the count given here; a count of 1 makes the whole
        // strip, 64 × 4 = 256 high, a single frame.
        graphics.SetImagesCount(frames);
        graphics.SetImage(1, *enabled);
        graphics.SetImage(0, *disabled);
        graphics.SetImage(2, *enabled);
        graphics.UpdateImages();
    }

    std::unique_ptr<Graphics::ISharedImage> enabled = Testing::MakeFilmStrip(1, 64, Core::C2DSize(16, 4));
    std::unique_ptr<Graphics::ISharedImage> disabled = Testing::MakeFilmStrip(0, 64, Core::C2DSize(16, 4));
};

TEST(GUIImageParamMeter, ShowsOneFramePerPositionStep)
{
    CLoggedParam param(-10.0f, 53.0f, 0.0f);
    SImageMeter meter(param, 64);
    ASSERT_TRUE(meter.created);
    EXPECT_EQ(Core::C2DSize(16, 4), meter.widget->GetSize());
    struct SCase
    {
        float value;
        int frame;
    };
    // 63 units over 64 frames give one frame per unit: 22 lies 32 above the minimum of −10 and
    // shows frame 32, and 22.4, at 32.4, still does.
    for (const SCase& item : {SCase{-10.0f, 0}, SCase{53.0f, 63}, SCase{22.0f, 32}, SCase{22.4f, 32}})
    {
        SCOPED_TRACE(item.value);
        param.SetValue(item.value);
        EXPECT_EQ(item.frame, meter.widget->GetGraphics().GetFrameIndex());
        EXPECT_EQ(FrameColour(1, item.frame), meter.Pixel(15, 3));
    }
    meter.widget->SetEnabled(false);
    EXPECT_EQ(FrameColour(0, 32), meter.Pixel(0, 0)) << "the same frame from the disabled strip";
}

TEST(GUIImageParamMeter, WithOneFrameAlwaysShowsFrameZero)
{
    CLoggedParam param(0.0f, 1.0f, 1.0f);
    SImageMeter meter(param, 1);
    EXPECT_EQ(0, meter.widget->GetGraphics().GetFrameIndex());
    EXPECT_EQ(Core::C2DSize(16, 256), meter.widget->GetSize());
}

TEST(GUIImageParamMeter, FollowsAnotherParameterAfterConnect)
{
    CLoggedParam first(0.0f, 1.0f, 0.0f);
    CLoggedParam second(0.0f, 1.0f, 1.0f);
    SImageMeter meter(first, 64);
    meter.widget->GetViewer().Connect(second);
    EXPECT_EQ(63, meter.widget->GetGraphics().GetFrameIndex());
    // The first parameter must no longer reach the meter; its 0.5 would show a frame near the
    // middle.
    first.SetValue(0.5f);
    EXPECT_EQ(63, meter.widget->GetGraphics().GetFrameIndex());
}

TEST(GUIImageParamMeter, TheMousePassesThroughToTheWidgetBeneath)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    SImageMeter meter(param, 64);
    auto* beneath = new GUI::Testing::CBoxWidget(Core::C2DRectangle(30, 20, 60, 40));
    meter.root.AddChild(*beneath, true);
    // The box was added later and covers the meter's place. With the meter back in front, focus on
    // the box proves that the click went through the meter.
    meter.widget->BringToFront();
    meter.Click(5, 2);
    EXPECT_EQ(beneath, meter.root.GetInputManager()->GetFocus());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
