/*
 * Drives the XY zoom selector with mouse input and checks the four zoom and offset parameters, the
 * X and Y values and the drawn outline. A press captures the four, a drag moves the selection
 * rectangle, and the release turns it into zooms and offsets and ends the captures. Clicks and
 * resets follow the same run of capture, optional value and release, read from each parameter's
 * log. The last test takes the graphics alone and checks which areas it asks to repaint.
 */
#include "Orvex/SkinWidgets/GUIXYZoomSelector.h"

#include "GUIWidgetsTesting.h"

#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Testing::Background;
using Testing::CInputSource;
using Testing::CLog;
using Testing::CLoggedParam;
using Testing::Option;

// Opaque red in the 0xAARRGGBB form that Pixel returns, matching the outline colour set in
// SSelector.
constexpr std::uint32_t OutlineColour = 0xFFFF0000u;

// A 101 x 101 selector at (30, 20) with a red outline; X and Y from 0 to 1,
// zooms from 1 to 10 at 1, offsets from 0 to 1 at 0 (defaults 0.5).
struct SSelector
{
    SSelector()
        : x(0.0f, 1.0f, 0.0f), y(0.0f, 1.0f, 0.0f), xZoom(1.0f, 10.0f, 1.0f, 2, 1.0f),
          yZoom(1.0f, 10.0f, 1.0f, 2, 1.0f), xOffset(0.0f, 1.0f, 0.0f, 2, 0.5f), yOffset(0.0f, 1.0f, 0.0f, 2, 0.5f),
          hosted(C2DPoint(30, 20), x, y, xZoom, xOffset, yZoom, yOffset)
    {
        Selector().SetSize(Core::C2DSize(101, 101));
        Selector().GetGraphics().GetOutlineGraphics().SetColor(Graphics::CColor{255, 0, 0});
        // Empties the four logs, so that a test's first entry comes from its own input.
        for (CLoggedParam* param : Zooms())
            param->TakeLog();
    }
    CGUIXYZoomSelector& Selector() { return *hosted.widget; }
    std::vector<CLoggedParam*> Zooms() { return {&xZoom, &yZoom, &xOffset, &yOffset}; }
    void Select(const C2DPoint& from, const C2DPoint& to)
    {
        hosted.Press(from.x, from.y);
        hosted.DragTo(to.x, to.y);
        hosted.Release(to.x, to.y);
    }

    // Declared before the hosted selector that is built on them, so they are constructed first and
    // outlive it.
    CLoggedParam x, y, xZoom, yZoom, xOffset, yOffset;
    Testing::THostedWidget<CGUIXYZoomSelector> hosted;
};

TEST(CGUIXYZoomSelector, ASelectionFillsTheViewCentredOnIt)
{
    SSelector pad;
    ASSERT_TRUE(pad.hosted.created);
    pad.hosted.Press(0, 0);
    for (CLoggedParam* param : pad.Zooms())
        EXPECT_EQ(CLog{"capture"}, param->TakeLog());
    pad.hosted.DragTo(49, 49);
    // Both end pixels count: 0 to 49 is 50 wide.
    EXPECT_EQ(C2DRectangle(0, 0, 50, 50), pad.Selector().GetGraphics().GetRectangle());
    EXPECT_EQ(OutlineColour, pad.hosted.Pixel(0, 0));
    // Column 49 is the last of the outline; (20, 20) inside it and column 50 beyond it stay white,
    // so the selection is not filled.
    EXPECT_EQ(OutlineColour, pad.hosted.Pixel(49, 20));
    EXPECT_EQ(OutlineColour, pad.hosted.Pixel(20, 49));
    EXPECT_EQ(Background, pad.hosted.Pixel(20, 20));
    EXPECT_EQ(Background, pad.hosted.Pixel(50, 20));
    // The 101 pixels make 100 steps, so pixel 49 is 0.49. Y grows upwards, which gives 1 - 0.49 =
    // 0.51.
    EXPECT_FLOAT_EQ(0.49f, pad.x.GetValue()) << "X and Y follow the pointer while selecting";
    EXPECT_FLOAT_EQ(0.51f, pad.y.GetValue());

    pad.hosted.Release(49, 49);
    // 101 / 50; x centre 0.25: (0.25 × 2.02 − 0.5) / 1.02; y centre 1 − 25 / 100.
    EXPECT_FLOAT_EQ(2.02f, pad.xZoom.GetValue());
    EXPECT_FLOAT_EQ(2.02f, pad.yZoom.GetValue());
    EXPECT_NEAR((0.25 * 2.02 - 0.5) / 1.02, pad.xOffset.GetValue(), 1e-6);
    EXPECT_NEAR((0.75 * 2.02 - 0.5) / 1.02, pad.yOffset.GetValue(), 1e-6);
    for (CLoggedParam* param : pad.Zooms())
    {
        const CLog log = param->TakeLog();
        // The capture was taken from the log after the press, so what is left is one value change
        // and the release.
        ASSERT_EQ(2u, log.size());
        EXPECT_EQ("release", log.back());
    }
    EXPECT_EQ(C2DRectangle(49, 49, 0, 0), pad.Selector().GetGraphics().GetRectangle()) << "the outline goes";
    EXPECT_EQ(Background, pad.hosted.Pixel(0, 0));
}

TEST(CGUIXYZoomSelector, TheEndIsHeldToTheRangesAndEitherCornerMayComeFirst)
{
    struct SCase
    {
        const char* what;
        C2DPoint from;
        C2DPoint to;
        float zoom;
    };
    // Each case spans 51 pixels on both axes, such as 50 to 100 or 60 back to 10. A release at
    // (150, 120) is held to 100 on each axis and gives the same zoom.
    const SCase cases[] = {
        {"down and right", {50, 50}, {100, 100}, 101.0f / 51.0f},
        {"released beyond the pad", {50, 50}, {150, 120}, 101.0f / 51.0f},
        {"up and left", {60, 60}, {10, 10}, 101.0f / 51.0f},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        SSelector pad;
        pad.Select(item.from, item.to);
        EXPECT_FLOAT_EQ(item.zoom, pad.xZoom.GetValue());
        EXPECT_FLOAT_EQ(item.zoom, pad.yZoom.GetValue());
    }
}

TEST(CGUIXYZoomSelector, AClickKeepsTheZoomAndCentresTheClickedPixelWhenZoomed)
{
    SSelector pad;
    pad.hosted.Click(75, 50);
    for (CLoggedParam* param : pad.Zooms())
        EXPECT_EQ((CLog{"capture", "release"}), param->TakeLog()) << "at zoom 1 nothing changes";

    pad.xZoom.SetValue(2.0f);
    // The test sets the X control's zoom as well as the parameter, so that both stand at 2 before
    // the click.
    pad.Selector().GetXControl().SetZoom(2.0f);
    pad.hosted.Click(75, 80);
    EXPECT_FLOAT_EQ(2.0f, pad.xZoom.GetValue());
    // The pixel's centre 0.755 of the view, 0.3775 of the whole range.
    EXPECT_NEAR(0.255f, pad.xOffset.GetValue(), 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, pad.yZoom.GetValue());
    // Y is still at zoom 1, where the view covers the whole range, so the click at 80 does not
    // move it.
    EXPECT_FLOAT_EQ(0.0f, pad.yOffset.GetValue());
}

TEST(CGUIXYZoomSelector, OptionClickAndTheRightButtonResetTheFourAsOneEdit)
{
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right button" : "option click");
        SSelector pad;
        // Only X zoom and Y offset are moved here. X offset already differs from its default,
        // being 0 against 0.5, so its reset is logged too.
        pad.xZoom.SetValue(3.0f);
        pad.yOffset.SetValue(0.25f);
        for (CLoggedParam* param : pad.Zooms())
            param->TakeLog();
        if (right)
        {
            pad.hosted.Input().MouseDown(CInputSource::RightButton, pad.hosted.InWidget(5, 5));
            pad.hosted.Input().MouseUp(CInputSource::RightButton, pad.hosted.InWidget(5, 5));
        }
        else
        {
            pad.hosted.Click(5, 5, Option);
        }
        EXPECT_EQ((CLog{"capture", "=1.000000", "release"}), pad.xZoom.TakeLog());
        EXPECT_EQ((CLog{"capture", "=0.500000", "release"}), pad.xOffset.TakeLog());
        EXPECT_EQ((CLog{"capture", "=0.500000", "release"}), pad.yOffset.TakeLog());
        // The reset click must leave no selection rectangle behind.
        EXPECT_EQ(C2DRectangle(0, 0, 0, 0), pad.Selector().GetGraphics().GetRectangle());
    }
}

TEST(CGUIXYZoomSelectorGraphics, RepaintsTheOldSelectionThenTheNewOneOnlyOnAChange)
{
    CGUIXYZoomSelectorGraphics graphics;
    graphics.SetSize(Core::C2DSize(50, 50));
    Graphics::Testing::CRedrawLog log(graphics);
    graphics.SetRectangle(C2DRectangle(0, 0, 0, 0));
    // The rectangle is empty from the start, so setting the same one again asks for no repaint.
    EXPECT_TRUE(log.requests.empty());
    graphics.SetRectangle(C2DRectangle(4, 5, 10, 8));
    // Each change asks for the old area and then the new one, so (4, 5, 10, 8) appears twice: as
    // the new area of the first change and the old area of this one.
    graphics.SetRectangle(C2DRectangle(4, 5, 12, 8));
    graphics.GetOutlineGraphics().SetColor(Graphics::CColor{0, 0, 255});
    EXPECT_EQ(
        (std::vector<C2DRectangle>{C2DRectangle(0, 0, 0, 0), C2DRectangle(4, 5, 10, 8), C2DRectangle(4, 5, 10, 8),
                                   C2DRectangle(4, 5, 12, 8), C2DRectangle(0, 0, 12, 8)}),
        log.requests)
        << "a colour change repaints the outline in its own coordinates";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
