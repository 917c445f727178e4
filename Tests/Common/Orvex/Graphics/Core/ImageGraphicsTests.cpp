/*
 * Checks how a drawer paints its picture in normal, repeat and stretch mode, and when it reuses a
 * cached rendering. Recorded draw calls show which source was painted, the picture or a cached
 * bitmap, while canvases show the resulting colours. The order of paints matters in the cache
 * tests: the first paint after a change renders anew, and later ones copy what it left. Changing
 * the picture or the size must make the old rendering unusable.
 */
#include "Orvex/Graphics/Core/ImageGraphics.h"

#include "Orvex/Graphics/Core/Simple2DRegion.h"
#include "Support/Graphics/Canvas.h"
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
using Testing::Black;
using Testing::Blue;
using Testing::CCanvas;
using Testing::CRecordingSurface;
using Testing::CRedrawLog;
using Testing::Drawings;
using Testing::ImagePart;
using Testing::MakeImage;
using Testing::RecordDraw;
using Testing::Red;

/// A 10 × 10 picture whose pixel (x, y) has red x × 20 and green y × 20.
std::unique_ptr<ISharedImage> MakeGradient()
{
    // The steps of 20 reach at most 180, so they fit a byte, and the colour of a pixel tells its
    // place: (3, 2) is red 60, green 40.
    return MakeImage(C2DSize(10, 10), [](int x, int y) {
        return 0xFF000000u | (std::uint32_t(20 * x) << 16) | (std::uint32_t(20 * y) << 8);
    });
}

TEST(ImageGraphics, TilesStartAtTheDrawersCorner)
{
    const std::unique_ptr<ISharedImage> picture = MakeGradient();
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(CImageGraphics::RepeatDrawMode);
    drawer.SetSize(C2DSize(25, 12));

    // The first paint draws the tiles themselves: widths 10, 10 and 5 in
    // rows of 10 and 2.
    const auto tile = [](int x, int y, int width, int height) {
        return CRecordingSurface::Placed(CRecordingSurface::EKind::Image, C2DPoint(0, 0), C2DPoint(x, y),
                                         C2DSize(width, height));
    };
    // This must be the drawer's first paint, since it fills the cache that the next expectations
    // copy from.
    EXPECT_EQ((Drawings{tile(0, 0, 10, 10), tile(10, 0, 10, 10), tile(20, 0, 5, 10), tile(0, 10, 10, 2),
                        tile(10, 10, 10, 2), tile(20, 10, 5, 2)}),
              RecordDraw(drawer));
    // From then on, one copy of the painted part from the tiled cache, in
    // place.
    const auto copy = [](int x, int y, int width, int height) {
        return Drawings{CRecordingSurface::Placed(CRecordingSurface::EKind::Bitmap, C2DPoint(x, y), C2DPoint(x, y),
                                                  C2DSize(width, height))};
    };
    EXPECT_EQ(copy(0, 0, 25, 12), RecordDraw(drawer));
    // A repaint of a part copies just that part, with equal source and target points, although it
    // crosses from the second tile into no other: columns 13 to 17 lie within tile two.
    const C2DRectangle part(13, 4, 5, 5);
    EXPECT_EQ(copy(13, 4, 5, 5), RecordDraw(drawer, &part));

    // Drawer pixel (x, y) shows picture pixel (x mod 10, y mod 10).
    CCanvas canvas(25, 12);
    drawer.Draw(canvas.Surface(), nullptr);
    // (23, 2) falls in the third tile at picture pixel (3, 2), which is red 60 and green 40.
    // Below, (9, 11) falls in the second row at (9, 1), red 180 and green 20.
    EXPECT_EQ((CColor{60, 40, 0}), canvas.At(23, 2));
    EXPECT_EQ((CColor{180, 20, 0}), canvas.At(9, 11));

    // x = 23 lies beyond the 10-pixel picture but inside the 25-pixel drawer, so hits follow the
    // tiled area.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(23, 3)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(-1, 3)));
}

TEST(ImageGraphics, TilesFollowANewPictureAndAreasBeyondTheCache)
{
    const std::unique_ptr<ISharedImage> red = MakeImage(C2DSize(4, 4), 0xFFFF0000u);
    const std::unique_ptr<ISharedImage> blue = MakeImage(C2DSize(4, 4), 0xFF0000FFu);
    CImageGraphics drawer;
    drawer.SetDrawMode(CImageGraphics::RepeatDrawMode);
    drawer.SetSize(C2DSize(10, 10));
    drawer.SetImage(*red, nullptr);
    // Every call paints on a canvas of its own, so a colour found there cannot be left over from
    // an earlier paint.
    const auto drawnColour = [&](const C2DRectangle& area, int x, int y) {
        CCanvas canvas(40, 40);
        const CSimple2DRegion region(area);
        drawer.Draw(canvas.Surface(), &region);
        return canvas.At(x, y);
    };
    // Tiles of 4 pixels start at 0, 4 and 8, so (9, 9) lies in the last, cut tile of the 10 × 10
    // drawer.
    EXPECT_EQ(Red, drawnColour(C2DRectangle(0, 0, 10, 10), 9, 9));
    EXPECT_EQ(Red, drawnColour(C2DRectangle(0, 0, 10, 10), 9, 9)) << "from the cache";

    // The cache now holds red tiles; a drawer that kept them would still show red at (5, 5).
    drawer.SetImage(*blue, nullptr);
    EXPECT_EQ(Blue, drawnColour(C2DRectangle(0, 0, 10, 10), 5, 5));
    EXPECT_EQ(Blue, drawnColour(C2DRectangle(0, 0, 10, 10), 5, 5)) << "from the cache made anew";
    // A group box paints its edges beyond the drawer's own size.
    EXPECT_EQ(Blue, drawnColour(C2DRectangle(20, 30, 9, 9), 28, 38));
}

TEST(ImageGraphics, NormalModePaintsThePictureInPlace)
{
    const std::unique_ptr<ISharedImage> picture = MakeGradient();
    CImageGraphics drawer;
    // Without a picture the drawer counts as transparent, fits to 0 × 0 and is hit nowhere.
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.FitToImage();
    EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
    {
        // The drawer still has size 0 × 0 here, and neither setting the picture nor the mode may
        // request a redraw.
        CRedrawLog log(drawer);
        drawer.SetImage(*picture, nullptr);
        drawer.SetDrawMode(CImageGraphics::NormalDrawMode);
        EXPECT_TRUE(log.requests.empty());
    }
    EXPECT_FALSE(drawer.IsTransparent());
    drawer.FitToImage();
    EXPECT_EQ(C2DSize(10, 10), drawer.GetSize());
    // Larger than the picture, so that the paint and the hits below show the picture's bounds and
    // not the drawer's.
    drawer.SetSize(C2DSize(30, 30));

    const C2DRectangle part(6, 7, 10, 10);
    // The part spans columns 6 to 15 and rows 7 to 16; the picture ends at 10, which leaves 4 × 3
    // pixels.
    EXPECT_EQ(Drawings{ImagePart(C2DPoint(6, 7), C2DPoint(6, 7), C2DSize(4, 3))}, RecordDraw(drawer, &part));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(9, 9)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(10, 9)));

    // Even at full opacity an alpha picture counts as transparent.
    drawer.SetAlphaImage(*picture, nullptr, 255);
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(ImageGraphics, StretchingRendersTheCacheOnlyAfterAChange)
{
    // The picture shares the pixels of its bitmap: painting the bitmap shows
    // whether the drawer scaled the picture again or copied its cache.
    CDIBBitmap pixels(C2DSize(2, 2), 32);
    CColor colour = Red;
    const auto paint = [&](const CColor& c) {
        const std::unique_ptr<IRGBPixelAccess> access(pixels.CreatePixelAccess());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                access->SetPixel(C2DPoint(x, y), c);
    };
    paint(colour);
    const std::unique_ptr<ISharedImage> picture(pixels.CreateImage());

    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetSize(C2DSize(50, 50));
    {
        CRedrawLog log(drawer);
        drawer.SetDrawMode(CImageGraphics::StretchDrawMode);
        drawer.SetDrawMode(CImageGraphics::StretchDrawMode);
        // The mode is set twice but one request for the whole drawer is expected: setting the mode
        // it already has asks for nothing.
        EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 50, 50)}, log.requests);
    }
    const auto drawnColour = [&](int x, int y) {
        CCanvas canvas(60, 60);
        drawer.Draw(canvas.Surface(), nullptr);
        return canvas.At(x, y);
    };
    // This paint also fills the cache, which must happen before the bitmap is painted blue.
    EXPECT_EQ(Red, drawnColour(49, 49));
    EXPECT_EQ(Black, drawnColour(50, 49));
    paint(Blue);
    EXPECT_EQ(Red, drawnColour(25, 25)); // the cache, not the picture again
    // The new size makes the 50 × 50 rendering stale, so the next paint scales the picture again
    // and finds it blue.
    drawer.SetSize(C2DSize(60, 40));
    EXPECT_EQ(Blue, drawnColour(59, 39));
    EXPECT_EQ(Black, drawnColour(30, 40));

    // The repainted part of the cache, in place; blended for an alpha picture.
    const C2DRectangle part(5, 6, 7, 8);
    const auto copy = [](CRecordingSurface::EKind kind) {
        return Drawings{CRecordingSurface::Placed(kind, C2DPoint(5, 6), C2DPoint(5, 6), C2DSize(7, 8))};
    };
    EXPECT_EQ(copy(CRecordingSurface::EKind::Bitmap), RecordDraw(drawer, &part));
    drawer.SetAlphaImage(*picture, nullptr, 255);
    // The kind of copy follows from the alpha picture itself, not from its opacity value: 255
    // still uses the blended call.
    EXPECT_EQ(copy(CRecordingSurface::EKind::BitmapWithOpacity), RecordDraw(drawer, &part));
    // In stretch mode a point far left of the drawer still hits, unlike in the other two modes.
    EXPECT_TRUE(drawer.HitTest(C2DPoint(-100, 3)));
}

TEST(ImageGraphics, ANewTransparentPictureDoesNotShowTheOldOneThrough)
{
    const std::unique_ptr<ISharedImage> opaque = MakeImage(C2DSize(4, 4), 0xFFFF0000u);
    const std::unique_ptr<ISharedImage> clear = MakeImage(C2DSize(4, 4), 0x00000000u);
    // Both modes paint from a cache of their own.
    for (const int mode : {CImageGraphics::StretchDrawMode, CImageGraphics::RepeatDrawMode})
    {
        SCOPED_TRACE(mode);
        CImageGraphics drawer;
        drawer.SetDrawMode(mode);
        drawer.SetSize(C2DSize(8, 8));
        drawer.SetImage(*opaque, nullptr);
        CCanvas before(8, 8);
        drawer.Draw(before.Surface(), nullptr);
        EXPECT_EQ(Red, before.At(3, 3));

        // A cache that was reused without being cleared would keep the red below, as blending a
        // fully clear picture changes no pixel.
        drawer.SetAlphaImage(*clear, nullptr, 255);
        CCanvas after(8, 8);
        drawer.Draw(after.Surface(), nullptr);
        EXPECT_LT(after.Ink().right, 0);
    }
}

} // namespace
} // namespace Orvex::Graphics
