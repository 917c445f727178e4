/*
 * Checks shared images as counted handles on one native picture, then the masks, composites and
 * partial draws made from such images. The tests start from small pictures or bitmaps filled with
 * known words, make one call and compare single pixels with values that can be worked out by hand.
 * An image result is read by drawing it on a transparent canvas, a bitmap result through its data
 * or a pixel access.
 */
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/ImageMask.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"
#include "Platform/Drawing/Image.h"

#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Testing::CCanvas;
using Testing::MakeImage;

/// The words of an image drawn over transparency: its own premultiplied pixels.
std::uint32_t WordOf(IImage& image, int x, int y)
{
    const C2DSize size = image.GetSize();
    // The canvas is exactly as large as the image, so x and y must lie inside the image.
    CCanvas canvas(size.width, size.height);
    canvas.Surface().DrawImage(image, C2DPoint(0, 0), C2DPoint(0, 0), size);
    return canvas.Word(x, y);
}

TEST(SharedImage, ClonesShareOnePictureReleasedWithTheLast)
{
    Platform::Drawing::CImage* native = ConvertBitmapContextToImage(CreateBitmapContext(C2DSize(2, 2), 32));
    ASSERT_NE(nullptr, native);
    native->Retain(); // the test's own, to watch the count
    {
        // The handle takes over the reference that came with the new picture instead of adding
        // one. The count is therefore 2 inside this block, one for all the handles together and
        // one for the test, and 1 after it.
        CSharedImage image(native);
        EXPECT_EQ(1, image.GetReferenceCount());
        std::unique_ptr<ISharedImage> clone(image.Clone());
        std::unique_ptr<ISharedImage> second(clone->Clone());
        EXPECT_EQ(3, image.GetReferenceCount());
        EXPECT_EQ(native, second->GetNativeImage());
        EXPECT_EQ(C2DSize(2, 2), second->GetSize());
        EXPECT_EQ(32, second->GetBitsPerPixel());
        // Dropping the clone that `second` was made from must not disturb `second`: the handles
        // share one count and do not hang on each other.
        clone.reset();
        EXPECT_EQ(2, second->GetReferenceCount());
        EXPECT_EQ(2, native->GetRetainCount());
    }
    EXPECT_EQ(1, native->GetRetainCount());
    native->Release();

    // A handle on no picture answers with zeros instead of reading through the null pointer.
    const CSharedImage none(static_cast<Platform::Drawing::CImage*>(nullptr));
    EXPECT_EQ(C2DSize(0, 0), none.GetSize());
    EXPECT_EQ(0, none.GetBitsPerPixel());
}

TEST(ImageMask, AlphaMasksHoldTheAlphaAsGrey)
{
    struct SCase
    {
        std::uint32_t word;
        int level;
    };
    // The colour bytes differ from the alpha in the first and last words, so a mask made from
    // brightness would fail: 0x80404040 has alpha 128 but colour 64.
    const SCase cases[] = {{0xFF123456u, 255}, {0x00000000u, 0}, {0x80404040u, 128}};
    for (const SCase& c : cases)
    {
        const std::unique_ptr<ISharedImage> image = MakeImage(C2DSize(5, 3), c.word);
        const std::unique_ptr<ISharedBitmap> mask(MakeAlphaMask(*image));
        ASSERT_EQ(C2DSize(5, 3), mask->GetSize());
        EXPECT_EQ(8, mask->GetBitsPerPixel());
        // Five one-byte levels are padded to a row of eight bytes, so stepping through the data by
        // the width would go wrong from the second row on. Pixel access takes coordinates instead.
        const std::unique_ptr<IRGBPixelAccess> pixels(mask->CreatePixelAccess());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(c.level, pixels->GetPixel(C2DPoint(x, y)).red) << std::hex << c.word;
    }
}

TEST(ImageMask, AMaskScalesTheColourAndBecomesItsAlpha)
{
    CDIBBitmap colour(C2DSize(3, 2), 32);
    CDIBBitmap mask(C2DSize(3, 1), 32); // one row short: the second row stays transparent
    // Rows of 32-bit pixels have no padding, so pixel (x, y) is word y * 3 + x in both bitmaps.
    std::uint32_t* colourWords = static_cast<std::uint32_t*>(colour.GetData());
    std::uint32_t* maskWords = static_cast<std::uint32_t*>(mask.GetData());
    for (int i = 0; i < 6; ++i)
        colourWords[i] = 0x17C86432u; // red 200, green 100, blue 50; its alpha is ignored
    maskWords[0] = 0xFFFFFFFFu;
    // Level 0 in spite of the full alpha: the mask's own alpha byte does not count.
    maskWords[1] = 0xFF000000u;
    maskWords[2] = 0x00006432u; // bytes 50, 100, 0: level (50 + 200 + 0) / 4 = 62
    const std::unique_ptr<IBitmap> result(ApplyAlphaMask(colour, mask));
    ASSERT_EQ(C2DSize(3, 2), result->GetSize());
    const std::uint32_t* words = static_cast<const std::uint32_t*>(result->GetData());
    EXPECT_EQ(0xFFC86432u, words[0]);
    EXPECT_EQ(0x00000000u, words[1]);
    // 200 × 62 / 255 = 48, 100 × 62 / 255 = 24, 50 × 62 / 255 = 12.
    EXPECT_EQ(0x3E30180Cu, words[2]);
    // Word 4 is pixel (1, 1), in the row the mask does not reach.
    EXPECT_EQ(0x00000000u, words[4]);

    // An 8-bit mask is not applied, yet the caller still gets a bitmap with data to read.
    CDIBBitmap grey(C2DSize(3, 2), 8);
    const std::unique_ptr<IBitmap> refused(ApplyAlphaMask(colour, grey));
    EXPECT_EQ(0x00000000u, static_cast<const std::uint32_t*>(refused->GetData())[0]);
}

TEST(ImageMask, ACompositeIsOpaqueWhereItsAlphaPictureIsWhite)
{
    const std::unique_ptr<ISharedImage> colour = MakeImage(C2DSize(100, 50), 0xFF2040C0u);
    const std::unique_ptr<ISharedImage> white = MakeImage(C2DSize(20, 20), 0xFFFFFFFFu);
    // The composite takes its size from the colour picture. Beyond the 20 by 20 alpha picture it
    // is transparent, so 19 is the last opaque column and row and 20 the first clear one.
    const std::unique_ptr<ISharedImage> composite(MakeCompositeImage(*colour, *white, 0));
    ASSERT_EQ(C2DSize(100, 50), composite->GetSize());
    EXPECT_EQ(0xFF2040C0u, WordOf(*composite, 0, 0));
    EXPECT_EQ(0xFF2040C0u, WordOf(*composite, 19, 19));
    EXPECT_EQ(0u, WordOf(*composite, 20, 5));
    EXPECT_EQ(0u, WordOf(*composite, 5, 20));
    EXPECT_EQ(0u, WordOf(*composite, 99, 49));
}

TEST(ImageMask, DrawingAnImageIntoABitmapLeavesTheRestAlone)
{
    const std::unique_ptr<ISharedImage> image = MakeImage(C2DSize(2, 2), 0xFF00FF00u);
    CCanvas canvas(5, 5);
    canvas.Surface().SetFillColor(CColor{0, 0, 255});
    canvas.Surface().FillRectangle(Core::C2DRectangle(0, 0, 5, 5));
    // The picture covers columns 2 to 3 and rows 1 to 2. The checks take two opposite corners and
    // the nearest pixels to the right and below.
    DrawImageToBitmap(*image, canvas.Bitmap(), 0, C2DPoint(2, 1));
    EXPECT_EQ((CColor{0, 255, 0}), canvas.At(2, 1));
    EXPECT_EQ((CColor{0, 255, 0}), canvas.At(3, 2));
    EXPECT_EQ((CColor{0, 0, 255}), canvas.At(4, 2));
    EXPECT_EQ((CColor{0, 0, 255}), canvas.At(2, 3));

    CDIBBitmap empty(C2DSize(0, 0), 32);
    DrawImageToBitmap(*image, empty, 0, C2DPoint(0, 0)); // no surface: nothing
}

} // namespace
} // namespace Orvex::Graphics
