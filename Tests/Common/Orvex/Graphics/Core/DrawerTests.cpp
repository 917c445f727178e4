/*
 * Drives the two drawers and the HSV gradient directly and compares what they report and paint
 * with fixed values. Each listener is added just before the changes it should see and removed once
 * they are checked, so its count or log covers only those changes. Painting goes to small canvases
 * whose untouched pixels read as black, which is how the tests tell a filled pixel from one left
 * alone.
 */
#include "Orvex/Graphics/Core/2DRectangleGraphics.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/HSVColorGradient.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include "Support/Core/CountingListener.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::CCanvas;
using Testing::CRedrawLog;

TEST(C2DGraphicsBase, SizesAreNeverNegativeAndChangesAreNotified)
{
    CColorDrawer drawer(CColor{1, 2, 3}, false);
    Tests::CCountingListener sizeChanges;
    drawer.GetSizeEventProvider().AddListener(sizeChanges);
    drawer.SetSize(C2DSize(0, 10));
    EXPECT_EQ(1, sizeChanges.count);
    drawer.SetSize(C2DSize(-4, 10)); // differs from the request, stores the same
    EXPECT_EQ(C2DSize(0, 10), drawer.GetSize());
    EXPECT_EQ(2, sizeChanges.count);
    // This request equals the stored size, so nothing is raised and the count stays at 2.
    drawer.SetSize(C2DSize(0, 10));
    EXPECT_EQ(2, sizeChanges.count);
    // The listener was declared after the drawer and is destroyed before it, so it has to be taken
    // off while both still exist.
    drawer.GetSizeEventProvider().RemoveListener(&sizeChanges);
}

TEST(ColorDrawer, RepaintsWhenItsColourChangesAndFillsWhatIsAsked)
{
    CColorDrawer drawer(CColor{10, 20, 30}, true);
    drawer.SetSize(C2DSize(6, 4));
    CRedrawLog log;
    drawer.GetRedrawEventProvider().AddListener(log);
    drawer.SetColor(CColor{10, 20, 30});
    EXPECT_TRUE(log.requests.empty());
    // One component differs by 1, which is enough for a single request covering the whole 6 × 4
    // area.
    drawer.SetColor(CColor{10, 20, 31});
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 6, 4)}, log.requests);
    drawer.GetRedrawEventProvider().RemoveListener(&log);

    // The constructor's flag alone decides the hit: with true even a point outside the 6 × 4 area
    // counts, with false not even the origin does.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(100, -3)));
    EXPECT_FALSE(CColorDrawer(CColor{}, false).HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(drawer.IsTransparent());

    // With no region the fill is the drawer's own size: columns 0 to 5 and rows 0 to 3. The two
    // black pixels lie just past the right and bottom edges.
    CCanvas whole(8, 8);
    drawer.Draw(whole.Surface(), nullptr);
    EXPECT_EQ((CColor{10, 20, 31}), whole.At(5, 3));
    EXPECT_EQ((CColor{0, 0, 0}), whole.At(6, 3));
    EXPECT_EQ((CColor{0, 0, 0}), whole.At(5, 4));

    // With a region: its bounding box, even beyond the drawer.
    CCanvas part(8, 8);
    // The two rectangles span columns 1 to 6 and rows 1 to 6. Pixel (6, 6) is therefore filled
    // although the drawer is only 6 × 4, and (7, 6) is not.
    CSimple2DRegion region(C2DRectangle(1, 1, 1, 1));
    region.AddRectangle(C2DRectangle(6, 5, 1, 2));
    drawer.Draw(part.Surface(), &region);
    EXPECT_EQ((CColor{0, 0, 0}), part.At(0, 0));
    EXPECT_EQ((CColor{10, 20, 31}), part.At(1, 1));
    EXPECT_EQ((CColor{10, 20, 31}), part.At(6, 6));
    EXPECT_EQ((CColor{0, 0, 0}), part.At(7, 6));
}

TEST(C2DRectangleGraphics, OutlinesItsRectangleInItsColour)
{
    C2DRectangleGraphics drawer;
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(drawer.IsTransparent());
    CCanvas empty(8, 8);
    empty.Surface().SetTransparentBackground(false);
    drawer.Draw(empty.Surface(), nullptr);
    // A right edge below 0 means no ink at all: without a size there is no outline to draw.
    EXPECT_LT(empty.Ink().right, 0);

    CRedrawLog log;
    drawer.GetRedrawEventProvider().AddListener(log);
    // Neither the new size nor white asks for a redraw; white is the colour the drawer starts
    // with, so setting it changes nothing.
    drawer.SetSize(C2DSize(5, 4));
    drawer.SetColor(CColor{255, 255, 255});
    EXPECT_TRUE(log.requests.empty());
    drawer.SetColor(CColor{255, 255, 0});
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 5, 4)}, log.requests);
    drawer.GetRedrawEventProvider().RemoveListener(&log);

    CCanvas canvas(8, 8);
    // Shifted by (1, 1), the 5 × 4 outline occupies columns 1 to 5 and rows 1 to 4. One pixel is
    // probed on each side, then one inside and one well outside, which must stay black.
    canvas.Surface().Translate(C2DPoint(1, 1));
    drawer.Draw(canvas.Surface(), nullptr);
    const CColor yellow{255, 255, 0};
    EXPECT_EQ(yellow, canvas.At(3, 1));
    EXPECT_EQ(yellow, canvas.At(3, 4));
    EXPECT_EQ(yellow, canvas.At(1, 2));
    EXPECT_EQ(yellow, canvas.At(5, 3));
    EXPECT_EQ((CColor{0, 0, 0}), canvas.At(3, 2));
    EXPECT_EQ((CColor{0, 0, 0}), canvas.At(7, 7));
}

TEST(HSVColorGradient, ConvertsAndInterpolatesInHueSaturationAndValue)
{
    unsigned char rgb[3] = {1, 1, 1};
    // A new gradient runs from black to white.
    CHSVColorGradient().GetColor(0.5f, rgb);
    EXPECT_EQ(127, rgb[0]); // value 127.5, truncated
    EXPECT_EQ(127, rgb[2]);
    CHSVColorGradient().GetColor(1.0f, rgb);
    EXPECT_EQ(255, rgb[1]);
    float components[3] = {0.0f, 0.0f, 0.0f};
    CHSVColorGradient().GetColorF(1.0f, components);
    EXPECT_NEAR(1.0f, components[0], 1e-6f);
    EXPECT_NEAR(1.0f, components[2], 1e-6f);

    struct SCase
    {
        unsigned char start[3];
        unsigned char end[3];
        float x;
        unsigned char expected[3];
    };
    // Hue counts sextants from red at 0, with green at 2 and blue at 4, and is interpolated as a
    // plain number, not the shorter way round the circle. In the last case yellow is hue 1 and
    // cyan hue 3, so the middle is 2, pure green.
    const SCase cases[] = {
        {{255, 0, 0}, {0, 0, 255}, 0.5f, {0, 255, 0}},       // hue 0 to 4 passes through 2
        {{255, 0, 128}, {0, 0, 0}, 0.0f, {255, 0, 127}},     // hue 5.498 (wrapped by + 6); blue 127.99
        {{128, 128, 128}, {0, 0, 0}, 0.0f, {128, 128, 128}}, // saturation 0
        {{0, 0, 255}, {0, 0, 0}, 0.0f, {0, 0, 255}},         // hue 4
        {{255, 255, 0}, {0, 255, 255}, 0.5f, {0, 255, 0}},   // ties go to red, then green
    };
    for (const SCase& c : cases)
    {
        CHSVColorGradient gradient;
        gradient.SetStartColor(c.start[0], c.start[1], c.start[2]);
        gradient.SetEndColor(c.end[0], c.end[1], c.end[2]);
        gradient.GetColor(c.x, rgb);
        // Widening to int makes the comparison go by content and a failure print numbers instead
        // of characters.
        const std::vector<int> expected(c.expected, c.expected + 3);
        EXPECT_EQ(expected, std::vector<int>(rgb, rgb + 3))
            << int(c.start[0]) << " " << int(c.start[1]) << " " << int(c.start[2]) << " at " << c.x;
    }
}

TEST(HSVColorGradient, PositionsBeyondTheEndsStillGiveAColour)
{
    // Red (hue 0) to magenta (hue 5): beyond either end the hue leaves the
    // six sextants, which once left the output untouched.
    CHSVColorGradient gradient;
    gradient.SetStartColor(255, 0, 0);
    gradient.SetEndColor(255, 0, 255);
    unsigned char rgb[3] = {1, 2, 3};
    // Position 1.5 gives hue 7.5 and -0.5 gives hue -2.5. Both come out red: the hue is not
    // wrapped round, which would turn 7.5 into 1.5, a yellowish green.
    gradient.GetColor(1.5f, rgb);
    EXPECT_EQ(255, rgb[0]);
    EXPECT_EQ(0, rgb[1]);
    EXPECT_EQ(0, rgb[2]);
    gradient.GetColor(-0.5f, rgb);
    EXPECT_EQ(255, rgb[0]);
    EXPECT_EQ(0, rgb[1]);
    EXPECT_EQ(0, rgb[2]);

    // Values beyond 255 and below 0 are held within a byte.
    CHSVColorGradient brighter;
    brighter.GetColor(2.0f, rgb);
    EXPECT_EQ(255, rgb[0]);
    brighter.GetColor(-1.0f, rgb);
    EXPECT_EQ(0, rgb[0]);
    float components[3];
    // Only the byte output is limited; the float output passes the extrapolated value 2.0 on as it
    // is.
    brighter.GetColorF(2.0f, components);
    EXPECT_NEAR(2.0f, components[1], 1e-6f);
}

} // namespace
} // namespace Orvex::Graphics
