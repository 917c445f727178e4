/*
 * Checks an image catalog through what it reports and what it paints, using reference counts to
 * show when a slot keeps or drops its own copy of an image or mask. Painting is checked on a
 * surface that records draw calls, and one element is also painted on a real canvas to check
 * single pixels. The tests build their own small pictures and masks, so the expected sizes, counts
 * and hits follow from the numbers in each test.
 */
#include "Orvex/Graphics/Core/ImageCatalog.h"
#include "Orvex/Graphics/Core/ImageElement.h"

#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::CRecordingSurface;
using Testing::MakeImage;
using Testing::MakeMask;
using EKind = CRecordingSurface::EKind;

constexpr float Threshold = CImageCatalog::DrawerHitThreshold;

TEST(ImageCatalog, EmptyMissingAndNegativeSlotsGiveEmptyAnswers)
{
    const std::unique_ptr<ISharedImage> image = MakeImage(C2DSize(4, 4), 0xFFFFFFFFu);
    CImageCatalog catalog(3);
    EXPECT_EQ(3, catalog.GetCount());
    catalog.SetImage(1, *image, nullptr);
    catalog.SetImage(3, *image, nullptr); // beyond the slots: nothing
    catalog.SetAlphaImage(-1, *image, nullptr, 255);
    // One count belongs to the test's pointer and one to slot 1. A third would mean that a call
    // with index 3 or -1 had kept a copy.
    EXPECT_EQ(2, image->GetReferenceCount());
    CRecordingSurface surface;
    // Slots 0 and 2 exist but are empty, 3 is just past the end and -1 lies before the start; all
    // four must answer alike.
    for (int index : {0, 2, 3, -1})
    {
        EXPECT_EQ(C2DSize(0, 0), catalog.GetImageSize(index)) << index;
        EXPECT_TRUE(catalog.IsTransparent(index)) << index;
        EXPECT_FALSE(catalog.HitTest(index, C2DPoint(0, 0), Threshold, C2DPoint(0, 0))) << index;
        EXPECT_EQ(nullptr, catalog.GetImage(index)) << index;
        EXPECT_FALSE(catalog.IsSameImage(index, index)) << index;
        // Has no result to check here; the recording surface is inspected after the loop and must
        // have stayed empty.
        catalog.Draw(index, surface, C2DRectangle(0, 0, 4, 4), C2DPoint(0, 0));
    }
    EXPECT_TRUE(surface.drawings.empty());
    EXPECT_EQ(C2DSize(4, 4), catalog.GetImageSize(1));
    EXPECT_EQ(image->GetNativeImage(), catalog.GetImage(1)->GetNativeImage());
}

TEST(ImageCatalog, SlotsOwnTheirCopiesAndTheCountCanChange)
{
    const std::unique_ptr<ISharedImage> first = MakeImage(C2DSize(4, 4), 0xFFFF0000u);
    const std::unique_ptr<ISharedImage> second = MakeImage(C2DSize(6, 2), 0xFF0000FFu);
    const std::unique_ptr<ISharedBitmap> mask = MakeMask(C2DSize(4, 4), [](int, int) { return 255; });
    CDynamicImageCatalog catalog(4);
    catalog.SetImage(0, *first, mask.get());
    EXPECT_EQ(2, first->GetReferenceCount());
    EXPECT_EQ(2, mask->GetReferenceCount());
    catalog.SetAlphaImage(0, *second, nullptr, 128); // the first element and its copies go
    EXPECT_EQ(1, first->GetReferenceCount());
    EXPECT_EQ(1, mask->GetReferenceCount());
    EXPECT_TRUE(catalog.IsTransparent(0));
    catalog.SetImage(1, *first, nullptr);
    catalog.SetImage(2, *second, nullptr);
    catalog.SetImage(3, *second, nullptr);
    EXPECT_FALSE(catalog.IsTransparent(1));
    EXPECT_TRUE(catalog.IsSameImage(0, 2));
    EXPECT_FALSE(catalog.IsSameImage(0, 1));
    // The maximum is taken for each side on its own: width 6 comes from the second picture and
    // height 4 from the first, though no picture is 6 × 4.
    EXPECT_EQ(C2DSize(6, 4), catalog.GetMaxImageSize());

    // Before this call the second picture has four counts: the test's pointer and slots 0, 2 and
    // 3. Cutting the catalog to two slots releases slots 2 and 3, which leaves two.
    catalog.SetCount(2);
    EXPECT_EQ(2, second->GetReferenceCount());
    // Growing again must give empty slots, not the former contents of 2 and 3, while slots 0 and 1
    // keep theirs.
    catalog.SetCount(4);
    EXPECT_EQ(C2DSize(0, 0), catalog.GetImageSize(2));
    EXPECT_EQ(C2DSize(0, 0), catalog.GetImageSize(3));
    EXPECT_EQ(C2DSize(6, 2), catalog.GetImageSize(0));
    EXPECT_EQ(2, first->GetReferenceCount());
}

TEST(ImageCatalog, PointsHitThePictureOrItsMaskAboveTheThreshold)
{
    const std::unique_ptr<ISharedImage> image = MakeImage(C2DSize(10, 10), 0xFFFFFFFFu);
    // Column x of the mask has grey level 50 + x; row 9 is black.
    const std::unique_ptr<ISharedBitmap> mask =
        MakeMask(C2DSize(10, 10), [](int x, int y) { return y == 9 ? 0 : 50 + x; });
    // Both slots hold the same picture, so a different answer for the same point can only come
    // from the mask in slot 1.
    CImageCatalog catalog(2);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetImage(1, *image, mask.get());
    struct SCase
    {
        int index;
        C2DPoint point;
        bool hits;
    };
    // Grey 50 is 50 / 255, about 0.196, and misses; grey 51 is the first level to hit. The points
    // with x or y at 10 test that the right and bottom edges are exclusive.
    const SCase cases[] = {
        {0, C2DPoint(9, 9), true},   {0, C2DPoint(10, 5), false}, {0, C2DPoint(5, 10), false},
        {0, C2DPoint(-1, 0), false}, {1, C2DPoint(1, 3), true}, // grey 51: 0.20000002 > 0.2
        {1, C2DPoint(0, 3), false},                             // grey 50
        {1, C2DPoint(5, 9), false},                             // black, wherever the picture is
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.hits, catalog.HitTest(c.index, c.point, Threshold, C2DPoint(0, 0)))
            << c.index << " at " << c.point.x << ", " << c.point.y;
    // The point is taken relative to the origin.
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(109, 59), Threshold, C2DPoint(100, 50)));
    // 99 - 100 gives x = -1, one column left of the picture.
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(99, 55), Threshold, C2DPoint(100, 50)));
}

TEST(ImageCatalog, ElementsPaintTheirPartOpaqueOrBlended)
{
    const std::unique_ptr<ISharedImage> image = MakeImage(C2DSize(10, 8), 0xFFFFFFFFu);
    CImageCatalog catalog(2);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetAlphaImage(1, *image, nullptr, 128);
    // The first source covers columns -2 to 2 and rows 6 to 10. Cut to the 10 × 8 picture, columns
    // 0 to 2 and rows 6 to 7 remain, a 3 × 2 part that still lands at (1, 1), not moved by the
    // columns cut off.
    CRecordingSurface surface;
    // The part inside both the picture and the source, placed at the point.
    catalog.Draw(0, surface, C2DRectangle(-2, 6, 5, 5), C2DPoint(1, 1));
    catalog.Draw(1, surface, C2DRectangle(3, 2, 4, 4), C2DPoint(7, 7));
    catalog.Draw(0, surface, C2DRectangle(10, 0, 4, 4), C2DPoint(0, 0)); // beside the picture
    const Testing::Drawings expected = {
        Testing::ImagePart(C2DPoint(0, 6), C2DPoint(1, 1), C2DSize(3, 2)),
        CRecordingSurface::Placed(EKind::ImageWithOpacity, C2DPoint(3, 2), C2DPoint(7, 7), C2DSize(4, 4), 128),
    };
    EXPECT_EQ(expected, surface.drawings);

    // At (1, 2) the 10 × 8 picture covers columns 1 to 10 and rows 2 to 9, so (10, 9) is its last
    // pixel, and columns 0 and 11 stay black.
    Testing::CCanvas canvas(12, 10);
    CNormalImageElement(std::unique_ptr<ISharedImage>(image->Clone()), nullptr)
        .Draw(canvas.Surface(), C2DPoint(1, 2));
    EXPECT_EQ((CColor{255, 255, 255}), canvas.At(10, 9));
    EXPECT_EQ((CColor{0, 0, 0}), canvas.At(0, 2));
    EXPECT_EQ((CColor{0, 0, 0}), canvas.At(11, 9));
}

} // namespace
} // namespace Orvex::Graphics
