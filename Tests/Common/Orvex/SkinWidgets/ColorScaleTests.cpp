/*
 * Checks how a colour scale turns a parameter's range, its zoom, an orientation and two end
 * colours into a bitmap one pixel thick that it stretches over the widget. `SScale` ties the
 * parameter, its viewer configuration and the graphics together, and its `Draw` returns the
 * recorded stretches: the source size tells how many colours there are, the pixels tell which.
 * Redraw requests are read from a log, the hosted widget from its window and the overall look from
 * a golden image.
 */
#include "Orvex/SkinWidgets/ColorScaleGraphics.h"
#include "Orvex/SkinWidgets/GUIColorScaleViewer.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/GUIWidgetsTesting.h"
#include "Common/Orvex/SkinWidgets/StretchRecordingSurface.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/GoldenBitmap.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Objects::CParamInfo;
using Objects::IConstParamInfo;
using Testing::CStretchRecordingSurface;
using Testing::Opaque;

const Graphics::CColor Red{255, 0, 0};
const Graphics::CColor Blue{0, 0, 255};

CParamInfo Param(int type, float min, float max)
{
    // `min` stands twice, as the lower end of the range and as the default value.
    return CParamInfo(type, min, max, min, "", "", "", nullptr, false);
}

/// A colour scale from red to blue over a parameter.
struct SScale
{
    explicit SScale(const CParamInfo& description) : info(description)
    {
        graphics.SetLowColor(Red);
        graphics.SetHighColor(Blue);
    }

    /// What one drawing stretches (none when it draws nothing).
    std::vector<CStretchRecordingSurface::SStretch> Draw()
    {
        CStretchRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        return surface.stretches;
    }

    // Each member is initialised from the one before it, so these three have to stay in this
    // order.
    CParamInfo info;
    Controls::CParamViewerConfig config{info};
    CColorScaleGraphics graphics{config};
};

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Each of the four bytes may be off by one, so 169 passes for 170 and 168 does not. The
        // casts to int let the difference go below zero, which an unsigned one cannot.
        const int difference =
            static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        if (difference > 1 || difference < -1)
            return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST(ColorScaleGraphics, ColoursFollowTheHsvGradientAlongTheBar)
{
    SScale scale(Param(IConstParamInfo::Continuous, 0.0f, 1.0f));
    // 100 columns have 99 gaps, so columns 33 and 66 lie exactly one and two thirds of the way: 4
    // * 33 / 99 = 4/3, and 255 * (2 - 4/3) = 170 for red.
    scale.graphics.SetSize(C2DSize(100, 10));
    const auto stretches = scale.Draw();
    ASSERT_EQ(1u, stretches.size());
    EXPECT_EQ(C2DRectangle(0, 0, 100, 1), stretches[0].source) << "one colour per pixel";
    EXPECT_EQ(C2DRectangle(0, 0, 100, 10), stretches[0].destination);
    // Red is hue 0 and blue hue 4 (sextants), both saturated at value 255: the
    // hue at column i is 4 * i / 99. Hue 4/3 lies in sextant 1, (255 * (2 - h), 255, 0);
    // hue 8/3 in sextant 2, (0, 255, 255 * (h - 2)).
    const struct
    {
        int column;
        std::uint32_t colour;
    } cases[] = {
        {0, Opaque(255, 0, 0)}, {33, Opaque(170, 255, 0)}, {66, Opaque(0, 255, 170)}, {99, Opaque(0, 0, 255)}};
    for (const auto& c : cases)
        EXPECT_TRUE(Near(stretches[0].At(c.column, 0), c.colour)) << "column " << c.column;
}

TEST(ColorScaleGraphics, OrientationAndReverseDecideWhereTheHighColourLies)
{
    // The bitmap is as long as the bar, 40 across or 20 down, and its first pixel is the left or
    // the top end. Upright bars start with the high colour because row 0 is the top; reversing
    // swaps the ends in both orientations.
    const struct
    {
        int orientation;
        bool reverse;
        C2DRectangle source;
        std::uint32_t first;
    } cases[] = {
        {0, false, C2DRectangle(0, 0, 40, 1), Opaque(255, 0, 0)}, // low on the left
        {0, true, C2DRectangle(0, 0, 40, 1), Opaque(0, 0, 255)},
        {1, false, C2DRectangle(0, 0, 1, 20), Opaque(0, 0, 255)}, // high in the top row
        {1, true, C2DRectangle(0, 0, 1, 20), Opaque(255, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SScale scale(Param(IConstParamInfo::Continuous, -10.0f, 10.0f));
        scale.graphics.SetSize(C2DSize(40, 20));
        scale.graphics.SetOrientation(c.orientation);
        scale.config.SetReverse(c.reverse);
        const auto stretches = scale.Draw();
        ASSERT_EQ(1u, stretches.size());
        const auto& bar = stretches[0];
        EXPECT_EQ(c.source, bar.source) << c.orientation;
        EXPECT_EQ(c.first, bar.pixels.front()) << c.orientation << c.reverse;
        // The last pixel has to show the other end colour, so a bar of one colour cannot pass.
        EXPECT_EQ(c.first == Opaque(255, 0, 0) ? Opaque(0, 0, 255) : Opaque(255, 0, 0), bar.pixels.back());
    }
}

TEST(ColorScaleGraphics, ColoursCountIsTheStepsInViewRoundedAndHeldToTheWidget)
{
    const struct
    {
        int type;
        float max;
        float zoom;
        int width;
        int colours;
    } cases[] = {
        {IConstParamInfo::Integer, 17.0f, 5.0f, 100, 4},     // 17 / 5 + 1 = 4.4 steps in view
        {IConstParamInfo::Integer, 7.0f, 2.0f, 100, 5},      // 7 / 2 + 1 = 4.5
        {IConstParamInfo::Continuous, 1.0f, 1.0f, 100, 100}, // a colour per pixel
        {IConstParamInfo::Integer, 1e6f, 1.0f, 100, 400},    // at most 4 per pixel
        {IConstParamInfo::Continuous, 1.0f, 1.0f, 20000, 16384},
    };
    // The nearest whole number is taken, 4.4 giving 4 and 4.5 giving 5. The 1000001 steps of the
    // fourth case are held to 4 * 100 = 400, and the 20000 pixels of the last one to 16384
    // colours.
    for (const auto& c : cases)
    {
        SScale scale(Param(c.type, 0.0f, c.max));
        scale.config.SetZoom(c.zoom);
        scale.graphics.SetSize(C2DSize(c.width, 8));
        const auto stretches = scale.Draw();
        ASSERT_EQ(1u, stretches.size());
        EXPECT_EQ(C2DRectangle(0, 0, c.colours, 1), stretches[0].source) << c.max << " x" << c.zoom;
    }
}

TEST(ColorScaleGraphics, BelowTwoColoursShowsOnlyWhatAnEarlierBarComputed)
{
    SScale scale(Param(IConstParamInfo::Continuous, 0.0f, 1.0f));
    // Neither size has room for two colours, and a new scale has no earlier bitmap to fall back
    // on, so it draws nothing and calls itself transparent.
    for (const C2DSize size : {C2DSize(0, 0), C2DSize(1, 10)})
    {
        scale.graphics.SetSize(size);
        EXPECT_TRUE(scale.Draw().empty()) << "no bitmap yet: nothing to stretch";
        EXPECT_TRUE(scale.graphics.IsTransparent());
    }
    scale.graphics.SetSize(C2DSize(30, 10));
    EXPECT_FALSE(scale.graphics.IsTransparent());
    ASSERT_EQ(1u, scale.Draw().size());
    // Shrinking leaves the bitmap computed for 30 pixels in place, so one pixel of it is still
    // stretched. The same size gave no stretch in the loop above, where no bar had been computed.
    scale.graphics.SetSize(C2DSize(1, 10));
    const auto stretches = scale.Draw();
    ASSERT_EQ(1u, stretches.size());
    EXPECT_EQ(C2DRectangle(0, 0, 1, 1), stretches[0].source);
    EXPECT_EQ(Opaque(255, 0, 0), stretches[0].pixels[0]) << "the first colour kept from before";
}

TEST(ColorScaleGraphics, RedrawsForEveryColourButOnlyANewOrientation)
{
    SScale scale(Param(IConstParamInfo::Continuous, 0.0f, 1.0f));
    scale.graphics.SetSize(C2DSize(30, 10));
    // Attached after the size is set, so the count of two below comes from the colour setters
    // alone.
    Graphics::Testing::CRedrawLog log(scale.graphics);
    scale.graphics.SetLowColor(Red);
    scale.graphics.SetHighColor(Blue);
    scale.graphics.SetOrientation(0);
    EXPECT_EQ(2u, log.requests.size()) << "the same colours still redraw";
    scale.graphics.SetOrientation(1);
    scale.config.SetLogScale(true);
    // Two requests from the colours, one from the new orientation and one from the log scale make
    // four, each for the whole widget.
    EXPECT_EQ(std::vector<C2DRectangle>(4, C2DRectangle(0, 0, 30, 10)), log.requests);
}

TEST(GUIColorScaleViewer, TakesNoMouseAndPaintsTheWindow)
{
    CParamInfo info = Param(IConstParamInfo::Continuous, 0.0f, 1.0f);
    Testing::THostedWidget<CGUIColorScaleViewer> hosted(Core::C2DPoint(10, 20), info);
    ASSERT_TRUE(hosted.created);
    CGUIColorScaleViewer& widget = *hosted.widget;
    EXPECT_FALSE(widget.IsHitTestEnabled());
    widget.GetGraphics().SetSize(C2DSize(12, 60));
    widget.GetGraphics().SetOrientation(1);
    widget.GetGraphics().SetLowColor(Graphics::CColor{0, 0, 0});
    widget.GetGraphics().SetHighColor(Graphics::CColor{0, 200, 0});
    EXPECT_EQ(C2DSize(12, 60), widget.GetSize());
    // 200 is 0xC8: the top row holds the high colour unmixed, and row 59, the last of 60, the low
    // one.
    EXPECT_EQ(0xFF00C800u, hosted.Pixel(5, 0)) << "the maximum on top";
    EXPECT_EQ(0xFF000000u, hosted.Pixel(5, 59));
}

TEST(ColorScaleGraphics, LooksAsItDid)
{
    // A linear scale over the top half and a logarithmic one (20 Hz to 20 kHz)
    // below it, from dark blue to yellow: the log scale stays blue longer.
    Graphics::Testing::CCanvas canvas(160, 40);
    SScale linear(Param(IConstParamInfo::Continuous, 20.0f, 20000.0f));
    SScale log(Param(IConstParamInfo::Continuous, 20.0f, 20000.0f));
    log.config.SetLogScale(true);
    for (SScale* scale : {&linear, &log})
    {
        scale->graphics.SetSize(C2DSize(160, 20));
        scale->graphics.SetLowColor(Graphics::CColor{0, 0, 128});
        scale->graphics.SetHighColor(Graphics::CColor{255, 230, 0});
    }
    linear.graphics.Draw(canvas.Surface(), nullptr);
    // The translation applies to what is drawn after it, so the linear scale has to come first;
    // the log scale then fills rows 20 to 39.
    canvas.Surface().Translate(Core::C2DPoint(0, 20));
    log.graphics.Draw(canvas.Surface(), nullptr);
    Tests::ExpectLooksLikeGolden(canvas.Bitmap(), "Common/Orvex/SkinWidgets/Golden/color_scale.png", 8);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
