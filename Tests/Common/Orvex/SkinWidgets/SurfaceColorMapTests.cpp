/*
 * Checks how a function z of x and y is sampled into a bitmap and stretched over a widget. Most
 * drawer tests use a product surface whose samples can be worked out by hand, and draw into a
 * recorder that keeps the block of samples and its destination. The surface feeds a viewer, which
 * holds the axes, and the viewer feeds the drawer. Colours and the sample rate show at the next
 * drawing, whereas a new function or a changed axis asks for a redraw. Two tests look at painted
 * pixels instead, one in a window and one against a stored picture.
 */
#include "Orvex/SkinWidgets/GUISurfaceColorMap.h"
#include "Orvex/SkinWidgets/GUISurfaceColorMapDrawer.h"

#include "Orvex/DataModel/Objects/CaptureSurface.h"

#include "Common/Orvex/SkinWidgets/CurveTesting.h"
#include "Common/Orvex/SkinWidgets/GUIWidgetsTesting.h"
#include "Common/Orvex/SkinWidgets/StretchRecordingSurface.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/GoldenBitmap.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Objects::CParamInfo;
using Objects::IConstParamInfo;
using Testing::Axis;
using Testing::CStretchRecordingSurface;
using Testing::Opaque;

/// A surface given by a C++ function; not serialisable.
class CFormulaSurface : public Math::IBinaryFunction
{
public:
    explicit CFormulaSurface(std::function<float(float, float)> formula) : m_Formula(std::move(formula)) {}

    const char* GetTypeId() const override { return "TestSurface"; }
    float Evaluate(float x, float y) const override { return m_Formula(x, y); }
    // The copy has its own std::function, so it does not depend on the original, which in these
    // tests is often a temporary. It comes from new, so whoever receives it has to free it.
    IBinaryFunction* Clone() const override { return new CFormulaSurface(*this); }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return false; }

private:
    std::function<float(float, float)> m_Formula;
};

// With unit ranges on all three axes a value equals its position, so expected samples follow
// straight from the formula.
void SetUnitAxes(Objects::CSurfaceInfo& info)
{
    info.SetXInfo(Axis(0, 1, 0));
    info.SetYInfo(Axis(0, 1, 0));
    info.SetZInfo(Axis(0, 1, 0));
}

/// z = x * y over the unit square, drawn from black to white.
struct SProductMap
{
    SProductMap()
    {
        surface.SetValue(CFormulaSurface([](float x, float y) { return x * y; }));
        SetUnitAxes(surface.GetInfo());
    }

    std::vector<CStretchRecordingSurface::SStretch> Draw()
    {
        // A recorder for each drawing keeps the stretches of earlier drawings out of the result.
        CStretchRecordingSurface recorder;
        drawer.Draw(recorder, nullptr);
        return recorder.stretches;
    }

    // The order matters: the viewer is built on the surface and the drawer on the viewer, and they
    // are destroyed the other way round.
    Objects::CCaptureSurface surface;
    Controls::CSurfaceViewer viewer{surface};
    CGUISurfaceColorMapDrawer drawer{viewer};
};

// A grey of the black-to-white gradient: int(255 * z), within one step of
// single-precision accumulation.
::testing::AssertionResult IsGrey(std::uint32_t word, float z)
{
    // For z = 50 / 99, 255 z is 128.8, so 128 is expected and 127 to 129 pass.
    const int expected = static_cast<int>(255.0f * z);
    const int blue = static_cast<int>(word & 0xFF);
    // Rebuilding the whole word from its blue byte checks red, green and alpha in one comparison:
    // 0xFF808080 can pass, 0xFF808180 cannot.
    if (word != Opaque(static_cast<unsigned char>(blue), static_cast<unsigned char>(blue),
                       static_cast<unsigned char>(blue)) ||
        std::abs(blue - expected) > 1)
        return ::testing::AssertionFailure() << std::hex << word << " is not grey " << std::dec << expected;
    return ::testing::AssertionSuccess();
}

TEST(GUISurfaceColorMapDrawer, MapsAKnownSurfaceWithYUpwards)
{
    SProductMap map;
    map.drawer.SetSize(C2DSize(100, 50));
    const auto stretches = map.Draw();
    ASSERT_EQ(1u, stretches.size());
    const auto& block = stretches[0];
    EXPECT_EQ(C2DRectangle(0, 0, 100, 50), block.source);
    EXPECT_EQ(C2DRectangle(0, 0, 100, 50), block.destination);
    // Column i is x = i / 99, row j is y = (49 - j) / 49.
    const struct
    {
        int column;
        int row;
        float z;
    } cases[] = {{0, 49, 0.0f},
                 {99, 0, 1.0f},
                 {99, 49, 0.0f},
                 {0, 0, 0.0f},
                 {50, 0, 50.0f / 99.0f},
                 {99, 24, 25.0f / 49.0f},
                 {33, 12, 33.0f / 99.0f * 37.0f / 49.0f}};
    // The last case would expose flipped rows: column 33, row 12 is 33 / 99 * 37 / 49 = 0.252,
    // grey 64, while counting y from the top would give 12 / 49 and grey 20.
    for (const auto& c : cases)
        EXPECT_TRUE(IsGrey(block.At(c.column, c.row), c.z)) << c.column << ", " << c.row;
}

TEST(GUISurfaceColorMapDrawer, SampleCountsFollowTheRateOrTheStepsAndAreHeldToTheWidget)
{
    // Integer axes bring their own number of steps, here 3 and 1000001, which takes the place of
    // the sample rate on that axis.
    const CParamInfo threeSteps(IConstParamInfo::Integer, 0, 2, 0, "", "", "", nullptr, false);
    const CParamInfo manySteps(IConstParamInfo::Integer, 0, 1e6f, 0, "", "", "", nullptr, false);
    // A continuous axis takes rate times pixels, so 0.5 over 100 by 50 gives 50 by 25. Counts stop
    // at four a pixel, which turns 10 * 100 into 400, and at 16384, which the 20000 columns reach.
    // A rate that is not a number gives the same block as a rate of 1.
    const struct
    {
        C2DSize size;
        float rate;
        const CParamInfo* y;
        C2DRectangle block;
    } cases[] = {
        {C2DSize(100, 50), 0.5f, nullptr, C2DRectangle(0, 0, 50, 25)},
        {C2DSize(100, 200), 2.0f, nullptr, C2DRectangle(0, 0, 200, 400)},
        {C2DSize(100, 50), 1.0f, &threeSteps, C2DRectangle(0, 0, 100, 3)},
        {C2DSize(100, 50), 10.0f, nullptr, C2DRectangle(0, 0, 400, 200)},
        {C2DSize(100, 50), 1.0f, &manySteps, C2DRectangle(0, 0, 100, 200)},
        {C2DSize(20000, 10), 1.0f, nullptr, C2DRectangle(0, 0, 16384, 10)},
        {C2DSize(100, 50), std::numeric_limits<float>::quiet_NaN(), nullptr, C2DRectangle(0, 0, 100, 50)},
    };
    for (const auto& c : cases)
    {
        SProductMap map;
        if (c.y != nullptr)
            map.surface.GetInfo().SetYInfo(*c.y);
        map.drawer.SetSize(c.size);
        map.drawer.SetSampleRate(c.rate);
        const auto stretches = map.Draw();
        ASSERT_EQ(1u, stretches.size());
        EXPECT_EQ(c.block, stretches[0].source) << c.rate;
        // The destination is the whole widget however many samples there are; stretching makes up
        // the difference.
        EXPECT_EQ(C2DRectangle(Core::C2DPoint(0, 0), c.size), stretches[0].destination);
    }

    // Three rows at y = 2, 1 and 0 from the top (positions 1, 0.5 and 0);
    // z = x * y at x = 4 / 9.
    SProductMap map;
    map.surface.GetInfo().SetYInfo(threeSteps);
    map.drawer.SetSize(C2DSize(10, 30));
    const auto rows = map.Draw();
    ASSERT_EQ(1u, rows.size());
    // The function receives the value of y, not its position: 2 * 4 / 9 gives grey 226 in the top
    // row, where the position 1 would give only 113.
    EXPECT_TRUE(IsGrey(rows[0].At(4, 0), 8.0f / 9.0f));
    EXPECT_TRUE(IsGrey(rows[0].At(4, 1), 4.0f / 9.0f));
    EXPECT_TRUE(IsGrey(rows[0].At(4, 2), 0.0f));
}

TEST(GUISurfaceColorMapDrawer, WithoutSamplesDrawsOnlyWhatAnEarlierMapHeld)
{
    SProductMap map;
    map.drawer.SetSize(C2DSize(20, 10));
    map.drawer.SetSampleRate(0.0f);
    EXPECT_TRUE(map.Draw().empty()) << "nothing sampled yet";
    EXPECT_TRUE(map.drawer.IsTransparent());

    map.drawer.SetSampleRate(1.0f);
    // This drawing has to come before the change of steps, because it makes the map that the later
    // drawing falls back on.
    ASSERT_EQ(1u, map.Draw().size());
    EXPECT_FALSE(map.drawer.IsTransparent());
    // One step on x: no new samples, the first column of the map before.
    map.viewer.GetXConfig().SetStepsCount(1);
    const auto kept = map.Draw();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(C2DRectangle(0, 0, 1, 10), kept[0].source);
    // Column 0 is x = 0, where x * y is 0 in each row, so the kept column is black from top to
    // bottom.
    for (int row = 0; row < 10; ++row)
        EXPECT_TRUE(IsGrey(kept[0].At(0, row), 0.0f));
}

TEST(GUISurfaceColorMapDrawer, SettersWaitForTheNextRedrawWhileTheSurfaceRedraws)
{
    SProductMap map;
    map.drawer.SetSize(C2DSize(20, 10));
    // The log is attached after the first SetSize, so that it starts without a request from the
    // resize.
    Graphics::Testing::CRedrawLog log(map.drawer);
    map.drawer.SetLowColor(Graphics::CColor{255, 0, 0});
    map.drawer.SetHighColor(Graphics::CColor{0, 0, 255});
    map.drawer.SetSampleRate(2.0f);
    map.drawer.SetAntiAlias(true);
    EXPECT_TRUE(log.requests.empty());
    const auto stretches = map.Draw();
    ASSERT_EQ(1u, stretches.size());
    // A rate of 2 makes the block 40 by 20, so row 19 is its bottom row. Finding red there shows
    // that the new rate and the new colour both took effect.
    EXPECT_EQ(Opaque(255, 0, 0), stretches[0].At(0, 19)) << "the new low colour at (0, 0)";

    map.surface.SetValue(CFormulaSurface([](float x, float) { return x; }));
    map.viewer.GetZConfig().SetReverse(true);
    // The new function and the reversed z axis each ask once for the whole widget.
    EXPECT_EQ(std::vector<C2DRectangle>(2, C2DRectangle(0, 0, 20, 10)), log.requests);

    Testing::CCountingCommand extraPixelsChanges;
    map.drawer.GetExtraPixelsChangedEventProvider().AddListener(extraPixelsChanges);
    map.viewer.GetXConfig().SetZoom(3.0f);
    map.viewer.GetYConfig().SetZoom(2.0f);
    map.drawer.SetSize(C2DSize(20, 12));
    // The two zooms and the resize make three notices. The extra pixels are (zoom - 1) * size: (3
    // - 1) * 20 = 40 across and (2 - 1) * 12 = 12 down, already with the new height.
    EXPECT_EQ(3, extraPixelsChanges.count);
    EXPECT_EQ(40.0f, map.drawer.GetXExtraPixels());
    EXPECT_EQ(12.0f, map.drawer.GetYExtraPixels());
    // The listener is declared after the map and so is destroyed before it; it has to be taken off
    // while both exist.
    map.drawer.GetExtraPixelsChangedEventProvider().RemoveListener(&extraPixelsChanges);
}

TEST(GUISurfaceColorMap, TakesNoMouseAndPaintsTheWindow)
{
    Objects::CConstCaptureSurface surface(new CFormulaSurface([](float x, float y) { return x * y; }), true);
    SetUnitAxes(surface.GetInfo());
    Testing::THostedWidget<CGUISurfaceColorMap> hosted(Core::C2DPoint(20, 10), surface);
    ASSERT_TRUE(hosted.created);
    CGUISurfaceColorMap& widget = *hosted.widget;
    EXPECT_FALSE(widget.IsHitTestEnabled());
    // The size is given to the graphics and the widget must follow it.
    widget.GetGraphics().SetSize(C2DSize(40, 30));
    EXPECT_EQ(C2DSize(40, 30), widget.GetSize());
    // The bottom-left pixel is 0 * 0, black, and the top-right one is 1 * 1, white, which also
    // shows that y runs upwards on screen.
    EXPECT_EQ(0xFF000000u, hosted.Pixel(0, 29));
    EXPECT_EQ(0xFFFFFFFFu, hosted.Pixel(39, 0));
}

TEST(GUISurfaceColorMapDrawer, LooksAsItDid)
{
    // A ripple over the square, 0.5 + 0.5 cos(12 r) with r the distance from
    // the bottom-left corner, from dark blue to red through the hues between.
    Objects::CConstCaptureSurface surface(
        new CFormulaSurface([](float x, float y) { return 0.5f + 0.5f * std::cos(12.0f * std::hypot(x, y)); }),
        true);
    SetUnitAxes(surface.GetInfo());
    Controls::CSurfaceViewer viewer(surface);
    CGUISurfaceColorMapDrawer drawer(viewer);
    drawer.SetLowColor(Graphics::CColor{0, 0, 128});
    drawer.SetHighColor(Graphics::CColor{255, 0, 0});
    // Half a sample a pixel makes 60 by 40 samples for 120 by 80 pixels, so the stored picture
    // covers the stretching too.
    drawer.SetSampleRate(0.5f);
    drawer.SetSize(C2DSize(120, 80));
    Graphics::Testing::CCanvas canvas(120, 80);
    drawer.Draw(canvas.Surface(), nullptr);
    Tests::ExpectLooksLikeGolden(canvas.Bitmap(), "Common/Orvex/SkinWidgets/Golden/surface_colormap.png", 8);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
