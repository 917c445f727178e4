// The repeat mode of the picture drawer paints (from its second paint on)
// through a bounded cache of whole tiles, its stretch mode through a cache of
// the drawer's size up to a bound; these tests hold their pixels to drawing
// without a cache and their memory to a fixed bound.
#include "Orvex/Graphics/Core/ImageGraphics.h"

#include "Orvex/Graphics/Core/Simple2DRegion.h"
#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::CCanvas;
using Testing::CRecordingSurface;
using Testing::MakeImage;

/// An opaque picture whose every pixel differs from its neighbours.
std::unique_ptr<ISharedImage> MakeOpaquePicture(const C2DSize& size)
{
    return MakeImage(size, [](int x, int y) {
        return 0xFF000000u | (std::uint32_t(x * 37 % 256) << 16) | (std::uint32_t(y * 53 % 256) << 8) |
               std::uint32_t((x + y) % 256);
    });
}

/// Sets a drawer of `drawerSize` to tile its picture and paints it once
/// aside: it paints through its cache from the second paint on.
void PrepareTiling(CImageGraphics& drawer, const C2DSize& drawerSize)
{
    drawer.SetDrawMode(CImageGraphics::RepeatDrawMode);
    drawer.SetSize(drawerSize);
    CCanvas aside(1, 1);
    const CSimple2DRegion corner(C2DRectangle(0, 0, 1, 1));
    drawer.Draw(aside.Surface(), &corner);
}

/// Paints `area` of a drawer of `drawerSize` tiling its picture, through its
/// cache, into a canvas of the drawer's size.
void PaintTiled(CCanvas& canvas, CImageGraphics& drawer, const C2DSize& drawerSize, const C2DRectangle& area)
{
    PrepareTiling(drawer, drawerSize);
    const CSimple2DRegion region(area);
    drawer.Draw(canvas.Surface(), &region);
}

TEST(TileCache, OpaqueTilesShowThePicturePixelForPixel)
{
    struct SCase
    {
        C2DSize picture;
        C2DSize drawer;
        // Painted in this order, each a part of the drawer.
        std::vector<C2DRectangle> areas;
    };
    const SCase cases[] = {
        {{10, 10}, {25, 12}, {{0, 0, 25, 12}}},
        // Wider and taller than the cache may grow: the cache repeats.
        {{7, 3}, {2300, 40}, {{0, 0, 2300, 40}}},
        {{3, 700}, {60, 1500}, {{0, 0, 60, 1500}}},
        {{1, 1500}, {1100, 1600}, {{0, 0, 1100, 1600}}},
        // Small areas first, then areas across the cache's seams.
        {{13, 11}, {1500, 1200}, {{5, 5, 20, 20}, {1010, 1000, 100, 150}, {0, 0, 1500, 1200}}},
        // A picture too large for the cache is tiled without one.
        {{1100, 1000}, {2300, 1100}, {{0, 0, 2300, 1100}}},
    };
    for (const SCase& c : cases)
    {
        const std::string name = std::to_string(c.picture.width) + " x " + std::to_string(c.picture.height) +
                                 " over " + std::to_string(c.drawer.width) + " x " + std::to_string(c.drawer.height);
        const std::unique_ptr<ISharedImage> picture = MakeOpaquePicture(c.picture);
        CDIBBitmap reference(c.picture, 32);
        {
            const std::unique_ptr<IDrawSurface> surface(reference.CreateSurface(0));
            surface->DrawImage(*picture, C2DPoint(0, 0), C2DPoint(0, 0), c.picture);
        }
        const auto* tile = static_cast<const std::uint32_t*>(reference.GetData());
        CImageGraphics drawer;
        drawer.SetImage(*picture, nullptr);
        CCanvas canvas(c.drawer.width, c.drawer.height);
        for (const C2DRectangle& area : c.areas)
            PaintTiled(canvas, drawer, c.drawer, area);
        const C2DRectangle& last = c.areas.back();
        int wrong = 0;
        for (int y = last.y; y < last.y + last.height; ++y)
            for (int x = last.x; x < last.x + last.width; ++x)
            {
                const std::uint32_t expected = tile[(y % c.picture.height) * c.picture.width + x % c.picture.width];
                if (canvas.Word(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << name << ": pixel " << x << ", " << y << " is " << std::hex << canvas.Word(x, y)
                                  << " instead of " << expected;
            }
        EXPECT_EQ(0, wrong) << name;
    }
}

TEST(TileCache, TransparentTilesBlendAsWhenDrawnOneByOne)
{
    // Premultiplied half-transparent pixels, faded further by the drawer's
    // opacity, over a coloured background.
    const C2DSize pictureSize(9, 6);
    const std::unique_ptr<ISharedImage> picture = MakeImage(pictureSize, [](int x, int y) {
        const std::uint32_t level = std::uint32_t(x * 14 + y * 3);
        return 0x80000000u | (level << 16) | (std::uint32_t(y * 20) << 8) | 0x40u;
    });
    const C2DSize drawerSize(1200, 1100);
    const auto paintBackground = [&](CCanvas& canvas) {
        canvas.Surface().SetFillColor(CColor{20, 120, 60});
        canvas.Surface().FillRectangle(C2DRectangle(C2DPoint(0, 0), drawerSize));
    };
    for (const unsigned char opacity : {255, 150})
    {
        CCanvas oneByOne(drawerSize.width, drawerSize.height);
        paintBackground(oneByOne);
        for (int y = 0; y < drawerSize.height; y += pictureSize.height)
            for (int x = 0; x < drawerSize.width; x += pictureSize.width)
                oneByOne.Surface().DrawImageWithOpacity(*picture, C2DPoint(0, 0), C2DPoint(x, y),
                                                        C2DSize(std::min(pictureSize.width, drawerSize.width - x),
                                                                std::min(pictureSize.height, drawerSize.height - y)),
                                                        opacity);

        CImageGraphics drawer;
        drawer.SetAlphaImage(*picture, nullptr, opacity);
        CCanvas cached(drawerSize.width, drawerSize.height);
        paintBackground(cached);
        PaintTiled(cached, drawer, drawerSize, C2DRectangle(C2DPoint(0, 0), drawerSize));

        int wrong = 0;
        for (int y = 0; y < drawerSize.height; ++y)
            for (int x = 0; x < drawerSize.width; ++x)
                if (cached.Word(x, y) != oneByOne.Word(x, y) && wrong++ == 0)
                    ADD_FAILURE() << "opacity " << int(opacity) << ": pixel " << x << ", " << y << " is " << std::hex
                                  << cached.Word(x, y) << " instead of " << oneByOne.Word(x, y);
        EXPECT_EQ(0, wrong) << int(opacity);
    }
}

TEST(TileCache, AMaximumSizeElementKeepsTheCacheWithinFourMebibytes)
{
    constexpr std::int64_t FourMebibytes = std::int64_t(4) << 20;
    const C2DSize maximum(16384, 16384);
    for (const C2DSize tile : {C2DSize(10, 10), C2DSize(3, 2000), C2DSize(2000, 3), C2DSize(1000, 1000)})
    {
        const std::string name = std::to_string(tile.width) + " x " + std::to_string(tile.height);
        const std::unique_ptr<ISharedImage> picture = MakeOpaquePicture(tile);
        CImageGraphics drawer;
        drawer.SetImage(*picture, nullptr);
        PrepareTiling(drawer, maximum);
        CRecordingSurface surface;
        drawer.Draw(surface, nullptr);

        const C2DSize cache = drawer.GetTileCacheSize();
        EXPECT_GT(cache.width, 0) << name;
        EXPECT_LE(std::int64_t(cache.width) * cache.height * 4, FourMebibytes) << name;
        EXPECT_EQ(0, cache.width % tile.width) << name;
        EXPECT_EQ(0, cache.height % tile.height) << name;
        // The copies cover the element exactly once.
        std::int64_t covered = 0;
        for (const CRecordingSurface::SDrawing& drawing : surface.drawings)
        {
            EXPECT_EQ(CRecordingSurface::EKind::Bitmap, drawing.kind) << name;
            EXPECT_EQ(drawing.destination, drawing.destination.Intersect(C2DRectangle(C2DPoint(0, 0), maximum)))
                << name;
            covered += std::int64_t(drawing.destination.width) * drawing.destination.height;
        }
        EXPECT_EQ(std::int64_t(maximum.width) * maximum.height, covered) << name;
    }
}

// A stretching drawer far larger than the window showing it keeps no cache of
// its size: it paints the area it is asked for as the cache would show it
// (within a shade), and nothing past that area.
TEST(StretchCache, ADrawerPastTheCacheLimitPaintsItsAreaAsTheCacheWould)
{
    const C2DSize drawerSize(2100, 2100);
    ASSERT_GT(drawerSize.width * drawerSize.height, CImageGraphics::MaximumStretchCachePixels);
    const std::unique_ptr<ISharedImage> picture = MakeOpaquePicture(C2DSize(7, 5));
    CDIBBitmap reference(drawerSize, 32);
    {
        const std::unique_ptr<IDrawSurface> surface(reference.CreateSurface(0));
        surface->DrawStretchedImage(*picture, C2DRectangle(0, 0, 7, 5), C2DRectangle(C2DPoint(0, 0), drawerSize));
    }
    const auto* expected = static_cast<const std::uint32_t*>(reference.GetData());
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(CImageGraphics::StretchDrawMode);
    drawer.SetSize(drawerSize);
    CCanvas canvas(drawerSize.width, drawerSize.height);
    const C2DRectangle area(1190, 1290, 300, 200);
    const CSimple2DRegion region(area);
    drawer.Draw(canvas.Surface(), &region);
    int wrong = 0;
    for (int y = area.y - 10; y < area.y + area.height + 10; ++y)
        for (int x = area.x - 10; x < area.x + area.width + 10; ++x)
        {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            const std::uint32_t want = inside ? expected[y * drawerSize.width + x] : 0u;
            // The scaler may round a shade apart where the clip starts it.
            int apart = 0;
            for (int shift = 0; shift < 32; shift += 8)
                apart =
                    std::max(apart, std::abs(int(canvas.Word(x, y) >> shift & 0xFFu) - int(want >> shift & 0xFFu)));
            if (apart > 2 && wrong++ == 0)
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << canvas.Word(x, y)
                              << " instead of " << want;
        }
    EXPECT_EQ(0, wrong);
}

} // namespace
} // namespace Orvex::Graphics
