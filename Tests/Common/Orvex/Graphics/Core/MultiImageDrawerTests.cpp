/*
 * Checks drawers that show one picture, or one frame of a film strip, picked by index from a
 * catalog. Each test sizes the catalog, fills its slots and picks an index, then looks at the
 * recorded drawing, the hit tests, the transparency and the repaints asked for. A recorded part
 * names the source point, the target point and the size, so a wrong frame offset shows in the
 * source point.
 */
#include "Orvex/Graphics/Core/MultiFilmStripDrawer.h"
#include "Orvex/Graphics/Core/MultiImageDrawer.h"

#include "Support/Graphics/RedrawLog.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::CRedrawLog;
using Testing::Drawings;
using Testing::ImagePart;
using Testing::MakeImage;
using Testing::MakeMask;
using Testing::RecordDraw;

TEST(MultiImageDrawer, ShowsThePictureAtItsIndex)
{
    // With an empty catalog the drawer draws nothing, is hit nowhere and reports itself
    // transparent.
    CMultiImageDrawer drawer;
    EXPECT_TRUE(RecordDraw(drawer).empty());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_EQ(C2DSize(0, 0), drawer.GetMaxImageSize());

    const std::unique_ptr<ISharedImage> tall = MakeImage(C2DSize(4, 9), 0xFFFFFFFFu);
    const std::unique_ptr<ISharedImage> wide = MakeImage(C2DSize(7, 3), 0xFFFFFFFFu);
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *tall, nullptr);
    // Slot 2 holds the same picture as slot 0 but is set as an alpha image, and that is what makes
    // the drawer transparent at this index.
    drawer.GetCatalog().SetAlphaImage(2, *tall, nullptr, 255);
    drawer.GetCatalog().SetImage(1, *wide, nullptr);
    // Width and height are maximised separately: 7 comes from the wide picture and 9 from the tall
    // one, a size neither of them has.
    drawer.FitToImages();
    EXPECT_EQ(C2DSize(7, 9), drawer.GetSize());
    {
        CRedrawLog log(drawer);
        // Index 0 is already current, so this asks for nothing. The one request logged comes from
        // the next call and covers the whole drawer, not just the 4 by 9 picture.
        drawer.SetImageIndex(0);
        drawer.SetImageIndex(2); // the same picture, still a repaint
        EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 7, 9)}, log.requests);
    }
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.SetImageIndex(1);
    // Opaque although the picture leaves rows 3 to 8 of the drawer uncovered: the answer follows
    // how the slot was set, not the area covered.
    EXPECT_FALSE(drawer.IsTransparent());
    EXPECT_TRUE(drawer.HitTest(C2DPoint(6, 2)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(6, 3)));
    EXPECT_EQ(Drawings{ImagePart(C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(7, 3))}, RecordDraw(drawer));
    // An index past the three slots behaves like having no picture.
    drawer.SetImageIndex(5);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(MultiFilmStripDrawer, FramesAreEqualPartsOfTheStrip)
{
    // A strip 480 pixels tall of 8 frames; row y of the mask has grey level y / 2.
    const std::unique_ptr<ISharedImage> strip = MakeImage(C2DSize(60, 480), 0xFFFFFFFFu);
    const std::unique_ptr<ISharedBitmap> mask = MakeMask(C2DSize(60, 480), [](int, int y) { return y / 2; });
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(1);
    drawer.GetCatalog().SetImage(0, *strip, mask.get());
    drawer.SetFramesCount(8);
    drawer.FitToFrames();
    EXPECT_EQ(C2DSize(60, 60), drawer.GetSize());
    drawer.SetFrameIndex(3);

    EXPECT_EQ(Drawings{ImagePart(C2DPoint(0, 180), C2DPoint(0, 0), C2DSize(60, 60))}, RecordDraw(drawer));
    // The update rectangle moves source and target alike: frame 3 starts at 3 × 60 = 180, so row
    // 20 of the drawer comes from strip row 200.
    const C2DRectangle part(10, 20, 5, 5);
    EXPECT_EQ(Drawings{ImagePart(C2DPoint(10, 200), C2DPoint(10, 20), C2DSize(5, 5))}, RecordDraw(drawer, &part));
    // Hit tests read the frame's part of the mask: level (180 + y) / 2.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0)));
    // In frame 0 the mask row equals y, which puts the two points on either side of the threshold:
    // level 50 misses and 51 hits. Both rows lie below the frame's 60 but within the strip, where
    // the mask is still read.
    drawer.SetFrameIndex(0);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 101))); // level 50
    EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 102)));  // level 51

    // Horizontal strips: frame 4 of 5 in 320 pixels starts at 256.
    const std::unique_ptr<ISharedImage> wide = MakeImage(C2DSize(320, 10), 0xFFFFFFFFu);
    // Setting the slot again without a mask also drops the old one, so the hit tests below depend
    // on the strip's bounds alone.
    drawer.GetCatalog().SetImage(0, *wide, nullptr);
    drawer.SetVertical(false);
    drawer.SetFramesCount(5);
    drawer.SetFrameIndex(4);
    const C2DRectangle low(10, 2, 5, 5);
    EXPECT_EQ(Drawings{ImagePart(C2DPoint(266, 2), C2DPoint(10, 2), C2DSize(5, 5))}, RecordDraw(drawer, &low));
    // The last column of frame 4 is 256 + 63 = 319, the last of the strip.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(10, 5)));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(63, 5)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(64, 5))); // strip pixel 320
}

TEST(MultiFilmStripDrawer, FittingAndCountsOfNoFrames)
{
    // Frames are cut from the largest width and the largest height, 60 by 300, though no single
    // strip has that size. Ten frames down give 300 / 10 = 30, four across give 60 / 4 = 15.
    const std::unique_ptr<ISharedImage> narrow = MakeImage(C2DSize(40, 300), 0xFFFFFFFFu);
    const std::unique_ptr<ISharedImage> broad = MakeImage(C2DSize(60, 200), 0xFFFFFFFFu);
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(2);
    drawer.GetCatalog().SetImage(0, *narrow, nullptr);
    drawer.GetCatalog().SetImage(1, *broad, nullptr);
    drawer.SetFramesCount(10);
    drawer.FitToFrames();
    EXPECT_EQ(C2DSize(60, 30), drawer.GetSize());
    drawer.SetVertical(false);
    drawer.SetFramesCount(4);
    drawer.FitToFrames();
    EXPECT_EQ(C2DSize(15, 300), drawer.GetSize());

    // No frames count as one: the whole strip, no division by zero.
    for (int count : {0, -3})
    {
        drawer.SetFramesCount(count);
        drawer.SetFrameIndex(1);
        drawer.FitToFrames();
        EXPECT_EQ(C2DSize(60, 300), drawer.GetSize()) << count;
        EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0))) << count; // frame 1 of 1 lies beyond the strip
        drawer.SetFrameIndex(0);
        EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0))) << count;
    }
}

TEST(MultiFilmStripDrawer, SwitchingBetweenStripsOfOnePictureRepaintsNothing)
{
    const std::unique_ptr<ISharedImage> picture = MakeImage(C2DSize(10, 40), 0xFFFFFFFFu);
    // The same size as the first picture, so only the picture itself can tell the two slots apart.
    const std::unique_ptr<ISharedImage> other = MakeImage(C2DSize(10, 40), 0xFF000000u);
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetImage(0, *picture, nullptr);
    drawer.GetCatalog().SetAlphaImage(1, *picture, nullptr, 255);
    drawer.GetCatalog().SetImage(2, *other, nullptr);
    drawer.SetSize(C2DSize(10, 10));
    // The log starts after the set-up, so the requests in it come from the index changes alone.
    CRedrawLog log(drawer);
    // Slots 0 and 1 share one picture, so the index and the transparency change without a repaint.
    // CMultiImageDrawer does repaint in the same case.
    drawer.SetImageIndex(1);
    EXPECT_TRUE(log.requests.empty());
    EXPECT_EQ(1, drawer.GetImageIndex());
    EXPECT_TRUE(drawer.IsTransparent());
    // Three calls but two requests: a new picture, a new frame, and then the same frame again,
    // which asks for nothing.
    drawer.SetImageIndex(2);
    drawer.SetFrameIndex(2);
    drawer.SetFrameIndex(2);
    EXPECT_EQ(std::vector<C2DRectangle>(2, C2DRectangle(0, 0, 10, 10)), log.requests);
    EXPECT_FALSE(drawer.IsTransparent());
}

} // namespace
} // namespace Orvex::Graphics
