/*
 * Checks where rulers put their value labels and when they ask to be redrawn. Most tests build a
 * ruler over one parameter axis, set its steps, scale, orientation or margin, and draw it into a
 * surface that records texts, so that places can be compared as plain numbers. Labels are drawn
 * outwards from the default value, which makes their order part of the expected result. The last
 * test goes through the widgets, where each curve ruler takes one axis of a shared curve.
 */
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/SkinWidgets/GUIRuler.h"
#include "Orvex/SkinWidgets/GUIRulerGraphics.h"
#include "Orvex/SkinWidgets/GUIXCurveRuler.h"
#include "Orvex/SkinWidgets/GUIYCurveRuler.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/LineRecordingSurface.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Testing::Axis;
using Testing::CLineRecordingSurface;
using Labels = std::vector<std::pair<std::string, int>>;

/// A ruler of a parameter from `min` to `max`, not centred.
struct SRuler
{
    SRuler(float min, float max, float defaultValue) : info(Axis(min, max, defaultValue))
    {
        // With centring off, a recorded origin is the label's position itself, without half a text
        // width taken off.
        graphics.SetTextCentered(false);
    }
    // Each call draws into a surface of its own, so the result holds one drawing only and two
    // calls can be compared.
    std::vector<CLineRecordingSurface::SText> Draw()
    {
        CLineRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        return surface.texts;
    }
    /// Each label's text with its x (horizontal) or y (vertical), in drawing order.
    Labels DrawLabels(bool vertical = false)
    {
        Labels labels;
        for (const CLineRecordingSurface::SText& text : Draw())
            labels.emplace_back(text.text, vertical ? text.origin.y : text.origin.x);
        return labels;
    }

    // The order of these members matters: the config is built from the info and the graphics get
    // the config's address, and members are built from top to bottom.
    Objects::CParamInfo info;
    Controls::CParamViewerConfig config{info};
    CGUIRulerGraphics graphics{&config};
};

TEST(RulerGraphics, LabelsWalkUpThenDownFromTheDefault)
{
    struct SLabelsCase
    {
        float defaultValue;
        Labels labels;
    };
    // Eleven steps over 101 pixels lie (101 - 1) / 10 = 10 pixels apart, so value v is at 10 v. A
    // default at either end leaves one direction to walk, and the same labels come out in opposite
    // orders.
    const SLabelsCase cases[] = {
        {0.0f,
         {{"0.00 ", 0},
          {"1.00 ", 10},
          {"2.00 ", 20},
          {"3.00 ", 30},
          {"4.00 ", 40},
          {"5.00 ", 50},
          {"6.00 ", 60},
          {"7.00 ", 70},
          {"8.00 ", 80},
          {"9.00 ", 90},
          {"10.00 ", 100}}},
        {10.0f,
         {{"10.00 ", 100},
          {"9.00 ", 90},
          {"8.00 ", 80},
          {"7.00 ", 70},
          {"6.00 ", 60},
          {"5.00 ", 50},
          {"4.00 ", 40},
          {"3.00 ", 30},
          {"2.00 ", 20},
          {"1.00 ", 10},
          {"0.00 ", 0}}},
    };
    for (const SLabelsCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "default " << test.defaultValue);
        SRuler ruler(0, 10, test.defaultValue);
        ruler.config.SetStepsCount(11);
        ruler.graphics.SetSize(C2DSize(101, 20));
        EXPECT_EQ(test.labels, ruler.DrawLabels());
    }
}

TEST(RulerGraphics, LogAxesLabelEvenPositionsWithGeometricValues)
{
    SRuler ruler(20, 20000, 20);
    ruler.config.SetLogScale(true);
    ruler.config.SetStepsCount(4);
    ruler.graphics.SetSize(C2DSize(100, 20));
    // Content reduced to the bare value, without decimals, drops the ".00" and the trailing space
    // that the other tests expect.
    ruler.graphics.GetTextConverter().SetContent("{value}");
    ruler.graphics.GetTextConverter().SetValueFormat("%.0f");
    // Four steps cut the 99 pixels between the first and last column into thirds and the ratio of
    // 1000 into factors of ten: the second label is 20 * 10 = 200 at 33.
    EXPECT_EQ((Labels{{"20", 0}, {"200", 33}, {"2000", 66}, {"20000", 99}}), ruler.DrawLabels());
}

TEST(RulerGraphics, VerticalLabelsRunUpFlushRightWithPositionOneAMarginAndAPixelBelowTheTop)
{
    SRuler ruler(0, 10, 0);
    ruler.config.SetStepsCount(3);
    ruler.graphics.SetOrientation(1);
    ruler.graphics.SetMargin(5);
    ruler.graphics.SetSize(C2DSize(50, 101));
    // The strip is 101 − 1 − 2 × 5 = 90 pixels: position 0 at 101 − 5, 1 at 5 + 1.
    EXPECT_EQ((Labels{{"0.00 ", 96}, {"5.00 ", 51}, {"10.00 ", 6}}), ruler.DrawLabels(true));
    // The exact x depends on the font's text widths, so the test only asks that flush-right text
    // starts inside the 50 pixels.
    for (const CLineRecordingSurface::SText& label : ruler.Draw())
        EXPECT_GT(label.origin.x, 0);

    // Centred: every label moves up by half a label's height.
    ruler.graphics.SetTextCentered(true);
    const auto centred = ruler.Draw();
    ASSERT_EQ(3u, centred.size());
    // Half a label's height depends on the font, so it is measured on the first label and then
    // required of the other two.
    const int half = 96 - centred[0].origin.y;
    EXPECT_GT(half, 0);
    EXPECT_EQ(51 - half, centred[1].origin.y);
    EXPECT_EQ(6 - half, centred[2].origin.y);
}

TEST(RulerGraphics, CentredHorizontalLabelsCentreOnTheirPositionEachWithItsWidth)
{
    SRuler ruler(0, 10, 0);
    ruler.config.SetStepsCount(3);
    ruler.graphics.SetSize(C2DSize(201, 20));
    // The same ruler is drawn before and after centring, so the differences in x are the shifts
    // alone, whatever the font.
    const auto starts = ruler.Draw();
    ruler.graphics.SetTextCentered(true);
    const auto centred = ruler.Draw();
    ASSERT_EQ(3u, centred.size());
    // "0.00 " and "10.00 " differ in width: each moves by half its own.
    const int shiftOfShort = starts[0].origin.x - centred[0].origin.x;
    const int shiftOfLong = starts[2].origin.x - centred[2].origin.x;
    EXPECT_GT(shiftOfShort, 0);
    EXPECT_GT(shiftOfLong, shiftOfShort);
}

TEST(RulerGraphics, AContinuousMappingLabelsEveryColumnEvenWhenVertical)
{
    // No steps count is set, which leaves the mapping continuous. The number of labels follows the
    // width even when upright: 20 by 200 gives 20 labels, not 200, and a width of 1 gives none.
    SRuler ruler(0, 10, 0);
    ruler.graphics.SetOrientation(1);
    ruler.graphics.SetSize(C2DSize(20, 200));
    EXPECT_EQ(20u, ruler.Draw().size());
    ruler.graphics.SetSize(C2DSize(1, 200));
    EXPECT_TRUE(ruler.Draw().empty());
}

TEST(RulerGraphics, OriginsThatAreNotNumbersOrStepsTooSmallStillEnd)
{
    // A default of 0 has no place on a logarithmic axis, so its position is not finite. The walk
    // then has nowhere to start and no label may appear.
    SRuler noOrigin(20, 20000, 0);
    noOrigin.config.SetLogScale(true);
    noOrigin.graphics.SetSize(C2DSize(101, 20));
    ASSERT_FALSE(std::isfinite(noOrigin.config.GetDefaultPosition(false)));
    EXPECT_TRUE(noOrigin.Draw().empty());

    // A continuous mapping over 21 pixels with the default so far left that
    // adding a step no longer moves the position.
    SRuler farAway(0, 100, -1e12f);
    // The default's position is about -1e12 / 100 = -1e10, where neighbouring floats are 1024
    // apart, while a step is only 1 / 20. A walk that merely kept adding steps from there would
    // never arrive.
    farAway.graphics.SetSize(C2DSize(21, 20));
    const Labels labels = farAway.DrawLabels();
    // One label at the default and one for each of the 21 pixels, 0 to 20.
    ASSERT_EQ(22u, labels.size()) << "the one at the default, then those in view";
    EXPECT_EQ(0, labels[1].second);
    EXPECT_EQ(20, labels.back().second);

    SRuler dense(0, 100, 0);
    dense.config.SetStepsCount(1 << 30);
    dense.graphics.SetSize(C2DSize(101, 20));
    // The bound is 2 * (4 * 101 + 2) + 1 = 813: the label at the default and at most 406 in each
    // direction, far from the 2^30 steps asked for.
    EXPECT_LE(dense.Draw().size(), 2u * (4u * 101u + 2u) + 1u);
}

TEST(RulerGraphics, RedrawsOnChangesOnlyButAlwaysForAFont)
{
    SRuler ruler(0, 10, 0);
    ruler.graphics.SetSize(C2DSize(50, 20));
    Graphics::Testing::CRedrawLog log(ruler.graphics);
    // These four calls repeat values the ruler already has, centring having been turned off by
    // SRuler, so none may ask for a redraw.
    ruler.graphics.SetMargin(0);
    ruler.graphics.SetOrientation(0);
    ruler.graphics.SetTextCentered(false);
    ruler.graphics.SetTextColor(Graphics::CColor{0, 0, 0});
    EXPECT_TRUE(log.requests.empty());
    ruler.graphics.SetMargin(2);
    ruler.graphics.SetOrientation(1);
    ruler.graphics.SetTextCentered(true);
    ruler.graphics.SetTextColor(Graphics::CColor{9, 9, 9});
    Graphics::CFont font;
    ruler.graphics.SetFont(font);
    ruler.graphics.SetFont(font);
    // Four changed settings and two calls of SetFont make six; the second SetFont counts although
    // it passes the same font.
    EXPECT_EQ(6u, log.requests.size());
    // Emptied so that whatever is logged next comes from the zoom.
    log.requests.clear();
    ruler.config.SetZoom(2.0f);
    EXPECT_FALSE(log.requests.empty()) << "a mapping change redraws";
    EXPECT_EQ(Core::C2DRectangle(0, 0, 50, 20), log.requests.back());
}

TEST(RulerGraphics, UpdateSizeTakesTheHeightOfOneLabel)
{
    SRuler ruler(0, 10, 0);
    // The height starts at 0, so the height found afterwards comes from UpdateSize alone, while
    // the width of 80 must survive.
    ruler.graphics.SetSize(C2DSize(80, 0));
    ruler.graphics.UpdateSize();
    EXPECT_EQ(80, ruler.graphics.GetSize().width);
    EXPECT_GT(ruler.graphics.GetSize().height, 5);
}

TEST(RulerWidgets, TakeNoMouseAndLabelTheirAxis)
{
    Objects::CParamInfo info = Axis(0, 10, 0);
    CGUIRuler ruler(info);
    EXPECT_FALSE(ruler.IsHitTestEnabled());
    ruler.GetConfig().SetStepsCount(2);
    ruler.GetGraphics().SetSize(C2DSize(100, 20));
    CLineRecordingSurface surface;
    ruler.GetGraphics().Draw(surface, nullptr);
    ASSERT_EQ(2u, surface.texts.size());
    EXPECT_EQ("0.00 ", surface.texts[0].text);

    auto curve = Testing::MakeCurve([](float x) { return x; }, Axis(0, 10, 0), Axis(-5, 5, 0));
    CGUIXCurveRuler xRuler(*curve);
    CGUIYCurveRuler yRuler(*curve);
    EXPECT_FALSE(xRuler.IsHitTestEnabled());
    EXPECT_FALSE(yRuler.IsHitTestEnabled());
    // Steps are set on the config of the axis that the ruler shows: x for the row, y for the
    // column.
    xRuler.GetViewer().GetXConfig().SetStepsCount(3);
    yRuler.GetViewer().GetYConfig().SetStepsCount(3);
    xRuler.GetGraphics().SetSize(C2DSize(100, 20));
    yRuler.GetGraphics().SetSize(C2DSize(40, 100));
    CLineRecordingSurface xSurface;
    xRuler.GetGraphics().Draw(xSurface, nullptr);
    CLineRecordingSurface ySurface;
    yRuler.GetGraphics().Draw(ySurface, nullptr);
    ASSERT_EQ(3u, xSurface.texts.size());
    EXPECT_EQ(0, xSurface.texts[0].origin.y) << "a row";
    ASSERT_EQ(3u, ySurface.texts.size());
    // Three steps on -5 to 5 are -5, 0 and 5. The walk starts at 0 and goes up to 5 first, so the
    // second label has the smaller y.
    EXPECT_EQ("0.00 ", ySurface.texts[0].text) << "from the default, in the middle";
    EXPECT_LT(ySurface.texts[1].origin.y, ySurface.texts[0].origin.y) << "a column, upward";
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
