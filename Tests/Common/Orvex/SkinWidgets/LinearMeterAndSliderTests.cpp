/*
 * Checks a meter and a slider drawn from pictures, by reading back pixels and by sending mouse
 * input. The pictures are plain areas of one colour each, so a pixel's colour tells whether it
 * shows the lit track, the unlit track, a disabled state or the thumb. The fixtures apply pictures
 * and margins to a hosted widget and then let it take its natural size. Values reach the parameter
 * either directly or through presses and drags, and the parameter's log shows captures and
 * releases.
 */
#include "Orvex/SkinWidgets/GUIImageParamLinearMeter.h"
#include "Orvex/SkinWidgets/SkinLinearParamSlider.h"

#include "GUIWidgetsTesting.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Graphics::Testing::MakeImage;
using Testing::CLog;
using Testing::CLoggedParam;

// The five colours must differ from each other, as they are the only means to tell the pictures
// apart.
constexpr std::uint32_t Normal = 0xFF2040A0u;
constexpr std::uint32_t Selected = 0xFFE0C020u;
constexpr std::uint32_t DisabledNormal = 0xFF404040u;
constexpr std::uint32_t DisabledSelected = 0xFF808080u;
constexpr std::uint32_t Thumb = 0xFF10E010u;

// Track pictures of `trackSize` and, when `thumbSize` is not empty, a thumb:
// the disabled ones in image set 0, the enabled ones in the others (as the
// skin fills the states it has no picture of).
struct SPictures
{
    SPictures(const Core::C2DSize& trackSize, const Core::C2DSize& thumbSize)
        : normal(MakeImage(trackSize, Normal)), selected(MakeImage(trackSize, Selected)),
          disabledNormal(MakeImage(trackSize, DisabledNormal)),
          disabledSelected(MakeImage(trackSize, DisabledSelected)),
          thumb(thumbSize.width > 0 ? MakeImage(thumbSize, Thumb) : nullptr)
    {
    }

    // Works for the meter and the slider alike, as long as the graphics offer a track, a thumb and
    // a natural size.
    template <class TGraphics>
    void Apply(TGraphics& graphics, int before, int after) const
    {
        CMultiBitmapLinearDrawer& track = graphics.GetTrack();
        track.SetMarginBefore(before);
        track.SetMarginAfter(after);
        track.GetImages().SetImage(0, *disabledNormal, nullptr);
        track.GetSelectedImages().SetImage(0, *disabledSelected, nullptr);
        for (int set = 1; set < track.GetImages().GetCount(); ++set)
        {
            track.GetImages().SetImage(set, *normal, nullptr);
            track.GetSelectedImages().SetImage(set, *selected, nullptr);
            if (thumb != nullptr)
                graphics.GetThumb().GetCatalog().SetImage(set, *thumb, nullptr);
        }
        // The sizes come last and in this order: track and thumb take theirs from the pictures set
        // above, and the natural size depends on both.
        track.UpdateSize();
        graphics.GetThumb().FitToImages();
        graphics.SetSize(graphics.GetNaturalSize());
    }

    // The thumb is null when its size is empty, and then no thumb picture is set.
    std::unique_ptr<Graphics::ISharedImage> normal, selected, disabledNormal, disabledSelected, thumb;
};

// A vertical meter 10 × 100 with margins 5 and 5 at (50, 20).
struct SLinearMeter : Testing::THostedWidget<CGUIImageParamLinearMeter>
{
    explicit SLinearMeter(CLoggedParam& param) : THostedWidget(Core::C2DPoint(50, 20), param)
    {
        pictures.Apply(widget->GetGraphics(), 5, 5);
    }
    // The colour of each row 0 to 99, run-length coded: (colour, first row).
    std::vector<std::pair<std::uint32_t, int>> Rows()
    {
        std::vector<std::pair<std::uint32_t, int>> runs;
        for (int y = 0; y < 100; ++y)
        {
            // Column 4 lies inside the 10 pixel wide track; one column is enough because the
            // pictures do not vary across the width.
            const std::uint32_t colour = Pixel(4, y);
            if (runs.empty() || runs.back().first != colour)
                runs.emplace_back(colour, y);
        }
        return runs;
    }

    SPictures pictures{Core::C2DSize(10, 100), Core::C2DSize()};
};

using CRuns = std::vector<std::pair<std::uint32_t, int>>;

TEST(GUIImageParamLinearMeter, FillsTheTrackUpToThePosition)
{
    struct SCase
    {
        const char* what;
        float value;
        bool reverse;
        CRuns rows;
    };
    // The margins leave 90 usable pixels. At a half, 45 of them and the bottom margin of 5 are
    // lit, so the lit part starts at row 100 - 50 = 50. At a quarter it is 22.5 pixels, the edge
    // falls at 72.5 and row 72 is already lit. At zero the margin stays dark too.
    const SCase cases[] = {
        {"half: the bottom margin lit, the top one not", 0.5f, false, {{Normal, 0}, {Selected, 50}}},
        {"zero: nothing lit", 0.0f, false, {{Normal, 0}}},
        {"one: all lit", 1.0f, false, {{Selected, 0}}},
        {"half reversed", 0.5f, true, {{Selected, 0}, {Normal, 50}}},
        {"zero reversed: the bar grows from the top", 0.0f, true, {{Normal, 0}}},
        {"one reversed", 1.0f, true, {{Selected, 0}}},
        {"a quarter", 0.25f, false, {{Normal, 0}, {Selected, 72}}},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, 1.0f, item.value);
        SLinearMeter meter(param);
        ASSERT_TRUE(meter.created);
        // Reversing happens after the pictures are applied and must not change the size checked
        // below.
        meter.widget->GetViewer().SetReverse(item.reverse);
        EXPECT_EQ(Core::C2DSize(10, 100), meter.widget->GetSize());
        EXPECT_EQ(item.rows, meter.Rows());
    }
}

TEST(GUIImageParamLinearMeter, FollowsTheValueAndTheEnabledState)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    SLinearMeter meter(param);
    EXPECT_EQ((CRuns{{Normal, 0}}), meter.Rows());
    param.SetValue(1.0f);
    EXPECT_EQ((CRuns{{Selected, 0}}), meter.Rows());
    // Disabling switches to image set 0 but keeps the fill, so the whole track shows the disabled
    // lit picture.
    meter.widget->SetEnabled(false);
    EXPECT_EQ((CRuns{{DisabledSelected, 0}}), meter.Rows());
}

// A vertical slider at (60, 15): a track 10 × 110 with margins 5 and 5 and a
// thumb 14 × 11, whose centres line up at x 4 and 6.
struct SSlider : Testing::THostedWidget<CSkinLinearParamSlider>
{
    explicit SSlider(CLoggedParam& param, int height = 110, const Core::C2DSize& thumb = Core::C2DSize(14, 11))
        : THostedWidget(Core::C2DPoint(60, 15), param), pictures(Core::C2DSize(10, height), thumb)
    {
        pictures.Apply(widget->GetGraphics(), 5, 5);
        // Drops what the set-up logged, so tests see only the entries they cause.
        param.TakeLog();
    }

    SPictures pictures;
};

TEST(SkinLinearParamSlider, ThumbAndTrackShareTheirCentres)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    SSlider slider(param);
    CSkinParamLinearSliderGraphics& graphics = slider.widget->GetGraphics();
    EXPECT_EQ(Core::C2DSize(14, 110), graphics.GetNaturalSize());
    // The track is 4 pixels narrower than the thumb, so it starts at x 2, the difference of the
    // centres 6 - 4.
    EXPECT_EQ(Core::C2DPoint(2, 0), graphics.GetTrackOrigin());
    // The last usable row is 110 - 5 - 1 = 104, and the thumb's centre is 5 rows below its top:
    // 104 - 5 = 99.
    EXPECT_EQ(Core::C2DPoint(0, 99), graphics.GetThumbOrigin()) << "the thumb's centre on the last usable pixel";
    // At x 0 only the wider thumb can be seen, since the track begins at x 2.
    EXPECT_EQ(Thumb, slider.Pixel(0, 104));
    EXPECT_EQ(Normal, slider.Pixel(4, 50));
    param.SetValue(1.0f);
    // At the top end the first usable row is 5, and 5 - 5 puts the thumb at 0.
    EXPECT_EQ(Core::C2DPoint(0, 0), graphics.GetThumbOrigin());
    EXPECT_EQ(Thumb, slider.Pixel(0, 5));
    EXPECT_EQ(Selected, slider.Pixel(4, 50));
    EXPECT_EQ(100.0f, slider.widget->GetMouseControl().GetPixelRange()) << "the usable track length";
}

TEST(SkinLinearParamSlider, APressOnTheTrackJumpsThereAndDragsOn)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    SSlider slider(param);
    // The value rises upward: 1 - 25 / 100 = 0.75.
    slider.Press(6, 30); // 25 of the 100 usable pixels below the top margin
    EXPECT_NEAR(0.75f, param.GetValue(), 1e-6f);
    slider.DragTo(6, 20);
    EXPECT_NEAR(0.85f, param.GetValue(), 1e-6f) << "one pixel per hundredth, from the jump";
    slider.Release(6, 20);
    const CLog log = param.TakeLog();
    // Capture, one change from the press, one from the drag, release.
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("capture", log.front());
    EXPECT_EQ("release", log.back());

    // Places the thumb with its centre near row 30, so that the click at row 35 still meets its
    // lower edge.
    param.SetValue(0.75f);
    param.TakeLog();
    slider.Click(6, 35); // on the thumb, far enough from the last press to be no double click
    EXPECT_EQ((CLog{"capture", "release"}), param.TakeLog()) << "a press on the thumb moves nothing";
}

TEST(SkinLinearParamSlider, ATrackWithoutUsableLengthJumpsToZero)
{
    CLoggedParam param(0.0f, 1.0f, 0.5f);
    // A height of 10 is used up by the two margins of 5, so there is no length to divide by; the
    // press sets 0 instead of keeping 0.5.
    SSlider slider(param, 10, Core::C2DSize());
    slider.Click(6, 1);
    EXPECT_EQ(0.0f, param.GetValue());
}

TEST(SkinLinearParamSlider, ATrackSizeChangeReplacesThePixelRange)
{
    CLoggedParam param(0.0f, 1.0f, 0.5f);
    SSlider slider(param);
    // Sets the range for mouse and keyboard together; the resize below then replaces it in both by
    // the usable length, 70 - 5 - 5 = 60.
    slider.widget->SetPixelRange(300);
    EXPECT_EQ(300.0f, slider.widget->GetKeyboardControl().GetPixelRange());
    slider.widget->GetGraphics().SetSize(Core::C2DSize(14, 70));
    EXPECT_EQ(60.0f, slider.widget->GetMouseControl().GetPixelRange());
    EXPECT_EQ(60.0f, slider.widget->GetKeyboardControl().GetPixelRange());
}

TEST(SkinLinearParamSlider, AHorizontalSliderRisesToTheRight)
{
    CLoggedParam param(0.0f, 1.0f, 0.0f);
    // Hosted without the slider fixture, because the orientation has to be set before pictures and
    // margins are applied.
    Testing::THostedWidget<CSkinLinearParamSlider> slider(Core::C2DPoint(20, 20), param);
    slider.widget->SetOrientation(true);
    SPictures pictures(Core::C2DSize(110, 10), Core::C2DSize());
    pictures.Apply(slider.widget->GetGraphics(), 5, 5);
    slider.Press(30, 4); // 25 of the 100 usable pixels right of the left margin
    EXPECT_NEAR(0.25f, param.GetValue(), 1e-6f);
    // Ten pixels to the right add 0.1, while the 4 pixels upward count for nothing.
    slider.DragTo(40, 0);
    EXPECT_NEAR(0.35f, param.GetValue(), 1e-6f);
    slider.Release(40, 0);
    EXPECT_EQ(Selected, slider.Pixel(2, 5)) << "the margin before lights";
    EXPECT_EQ(Selected, slider.Pixel(39, 5));
    // The lit part is the margin of 5 plus 35 of the 100 usable pixels, so 39 is its last column
    // and 40 the first dark one. No thumb covers the track here.
    EXPECT_EQ(Normal, slider.Pixel(40, 5));
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
