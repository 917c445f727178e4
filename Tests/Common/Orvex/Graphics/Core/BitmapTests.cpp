/*
 * Checks bitmaps down to their stored bytes, and who owns those bytes. A bitmap wraps a drawing
 * context over a block of pixels; pixel access, surfaces, shared copies and images all reach that
 * block, so the tests write by one way and read by another. Later tests follow ownership: what
 * outlives a bitmap, what remains with a detached context, and which calls answer null or zero
 * when there is no context.
 */
#include "Orvex/Graphics/Core/BitmapAdapter.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/NativeImage.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Drawing/PixelMemory.h"

#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Testing::CCanvas;

TEST(Bitmap, PixelFormatsByteByByte)
{
    struct SCase
    {
        int depthCode;
        C2DSize size;
        int bitsPerPixel;
        // Bytes from one row to the next, rounded up to a multiple of 4: three 8-bit pixels take
        // 4, three 16-bit pixels take 8 instead of 6, and five 32-bit pixels fill their 20
        // exactly.
        int rowPitch;
        CColor written;
        std::vector<unsigned char> stored; // the bytes of pixel (1, 1)
        CColor read;
    };
    // Codes 1 and 24 are widened to 8 and 32 bits. With 16 bits a channel keeps its top 5: 255,
    // 128 and 7 become 31, 16 and 0, packed as 31 × 1024 + 16 × 32 = 0x7E00 and stored low byte
    // first. Read back they are 248, 128 and 0. The 32-bit bytes run blue, green, red, alpha.
    const SCase cases[] = {
        {1, C2DSize(3, 2), 8, 4, CColor{10, 20, 30}, {20}, CColor{20, 20, 20}},
        {8, C2DSize(3, 2), 8, 4, CColor{10, 20, 30}, {20}, CColor{20, 20, 20}},
        {16, C2DSize(3, 2), 16, 8, CColor{255, 128, 7}, {0x00, 0x7E}, CColor{248, 128, 0}},
        {24, C2DSize(5, 2), 32, 20, CColor{1, 2, 3}, {3, 2, 1, 255}, CColor{1, 2, 3}},
        {32, C2DSize(3, 2), 32, 12, CColor{1, 2, 3}, {3, 2, 1, 255}, CColor{1, 2, 3}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.depthCode);
        CDIBBitmap bitmap(c.size, c.depthCode);
        EXPECT_EQ(c.bitsPerPixel, bitmap.GetBitsPerPixel());
        ASSERT_NE(nullptr, bitmap.GetNativeContext());
        EXPECT_EQ(c.rowPitch, bitmap.GetNativeContext()->GetBytesPerRow());

        const std::unique_ptr<IRGBPixelAccess> pixels(bitmap.CreatePixelAccess());
        pixels->SetPixel(C2DPoint(1, 1), c.written);
        const unsigned char* memory = static_cast<const unsigned char*>(bitmap.GetData());
        // Pixel (1, 1) lies one full row and one pixel in, for 16 bits 8 + 2 = 10 bytes from the
        // start.
        const unsigned char* pixel = memory + c.rowPitch + c.bitsPerPixel / 8;
        EXPECT_EQ(c.stored, std::vector<unsigned char>(pixel, pixel + c.stored.size()));
        EXPECT_EQ(c.read, pixels->GetPixel(C2DPoint(1, 1)));

        bitmap.Clear();
        // Reads whole rows with their padding, which must be zero too. Zero alpha makes a cleared
        // 32-bit bitmap transparent, not opaque black.
        const std::vector<unsigned char> all(memory, memory + c.rowPitch * c.size.height);
        EXPECT_EQ(std::vector<unsigned char>(all.size(), 0), all);
    }
}

TEST(Bitmap, WhatTheSurfaceDrawsIsInTheBitmapsMemory)
{
    struct SCase
    {
        int depthCode;
        CColor fill;  // (200, 100, 50) as each format stores it
        CColor pixel; // what the pixel written before drawing reads back
    };
    // With 16 bits a channel falls to the multiple of 8 at or below it: 200, 100 and 50 become
    // 200, 96 and 48.
    const SCase cases[] = {
        {8, CColor{112, 112, 112}, CColor{66, 66, 66}},
        {16, CColor{200, 96, 48}, CColor{56, 64, 72}},
        {32, CColor{200, 100, 50}, CColor{60, 66, 72}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.depthCode);
        CCanvas canvas(6, 4, c.depthCode);
        const std::unique_ptr<IRGBPixelAccess> pixels(canvas.Bitmap().CreatePixelAccess());
        // Lies in row 3, below everything drawn later, so it must survive the drawing unchanged.
        pixels->SetPixel(C2DPoint(0, 3), CColor{60, 66, 72});
        canvas.Surface().SetFillColor(CColor{200, 100, 50});
        // Origin (1, 0), width 3, height 2: columns 1 to 3 of rows 0 and 1 are filled, and column
        // 4 is the first outside.
        canvas.Surface().FillRectangle(Core::C2DRectangle(1, 0, 3, 2));
        canvas.Surface().SetPenColor(CColor{255, 255, 255});
        canvas.Surface().DrawLine(C2DPoint(0, 2), C2DPoint(6, 2));
        EXPECT_EQ(c.fill, canvas.At(1, 0));
        EXPECT_EQ(c.fill, canvas.At(3, 1));
        EXPECT_EQ((CColor{0, 0, 0}), canvas.At(4, 0));
        EXPECT_EQ((CColor{0, 0, 0}), canvas.At(1, 3));
        const CColor white = c.depthCode == 16 ? CColor{248, 248, 248} : CColor{255, 255, 255};
        EXPECT_EQ(white, canvas.At(3, 2));
        EXPECT_EQ(c.pixel, canvas.At(0, 3));
    }
}

TEST(Bitmap, WithoutContextItHasNothingToOffer)
{
    // Without a context the size reads (0, 0) and not the (0, 10) asked for, while the depth is
    // still remembered.
    CDIBBitmap bitmap(C2DSize(0, 10), 32);
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    EXPECT_EQ(C2DSize(0, 0), bitmap.GetSize());
    EXPECT_EQ(nullptr, bitmap.GetData());
    EXPECT_EQ(nullptr, bitmap.CreatePixelAccess());
    EXPECT_EQ(nullptr, bitmap.CreateSurface(0));
    bitmap.Clear();
    // Unlike the pixel access and the surface, the image is a real object even now, only an empty
    // one.
    const std::unique_ptr<ISharedImage> image(bitmap.CreateImage());
    EXPECT_EQ(nullptr, image->GetNativeImage());
    EXPECT_EQ(C2DSize(0, 0), image->GetSize());
    // A depth of 12 is not a supported format and ends like an empty size, without a context.
    EXPECT_EQ(nullptr, CDIBBitmap(C2DSize(4, 4), 12).GetNativeContext());
    EXPECT_EQ(12, CDIBBitmap(C2DSize(4, 4), 12).GetBitsPerPixel());
}

TEST(Bitmap, SharedCopiesShareThePixels)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<ISharedBitmap> copy(bitmap.CreateSharedCopy());
    // Both objects report one common count, because they hold the same pixels.
    EXPECT_EQ(2, bitmap.GetReferenceCount());
    EXPECT_EQ(2, copy->GetReferenceCount());
    EXPECT_EQ(bitmap.GetData(), copy->GetData());
    const std::unique_ptr<IRGBPixelAccess> pixels(copy->CreatePixelAccess());
    pixels->SetPixel(C2DPoint(1, 0), CColor{9, 8, 7});
    copy.reset();
    EXPECT_EQ(1, bitmap.GetReferenceCount());
    const std::unique_ptr<IRGBPixelAccess> own(bitmap.CreatePixelAccess());
    EXPECT_EQ((CColor{9, 8, 7}), own->GetPixel(C2DPoint(1, 0)));
}

TEST(Bitmap, AnImageOfTheBitmapKeepsThePixelsAfterTheBitmap)
{
    auto bitmap = std::make_unique<CDIBBitmap>(C2DSize(3, 2), 32);
    const std::unique_ptr<IRGBPixelAccess> pixels(bitmap->CreatePixelAccess());
    pixels->SetPixel(C2DPoint(0, 0), CColor{255, 0, 0});
    pixels->SetPixel(C2DPoint(2, 1), CColor{0, 0, 255});
    std::unique_ptr<ISharedImage> image(bitmap->CreateImage());
    // The image counts as a second owner, which is why the bitmap can go before the image is
    // drawn.
    EXPECT_EQ(2, bitmap->GetReferenceCount());
    EXPECT_EQ(C2DSize(3, 2), image->GetSize());
    EXPECT_EQ(32, image->GetBitsPerPixel());
    bitmap.reset();

    CCanvas canvas(3, 2);
    canvas.Surface().DrawImage(*image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(3, 2));
    EXPECT_EQ((CColor{255, 0, 0}), canvas.At(0, 0));
    EXPECT_EQ((CColor{0, 0, 255}), canvas.At(2, 1));
    // The image's going frees the memory and the store: the sanitizer checks it.
    image.reset();
}

TEST(Bitmap, SetSizeMakesNewZeroedPixelsOrNone)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 16);
    const std::unique_ptr<IRGBPixelAccess> pixels(bitmap.CreatePixelAccess());
    pixels->SetPixel(C2DPoint(0, 0), CColor{255, 255, 255});
    const void* before = bitmap.GetData();
    // Asking for the present size is no change, so the pixels keep their address.
    bitmap.SetSize(C2DSize(2, 2));
    EXPECT_EQ(before, bitmap.GetData());

    bitmap.SetSize(C2DSize(5, 3));
    EXPECT_EQ(C2DSize(5, 3), bitmap.GetSize());
    EXPECT_EQ(16, bitmap.GetBitsPerPixel());
    const std::unique_ptr<IRGBPixelAccess> resized(bitmap.CreatePixelAccess());
    EXPECT_EQ((CColor{0, 0, 0}), resized->GetPixel(C2DPoint(0, 0)));
    // Top-down like the first store: user row 0 is the first row in memory.
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(0));
    surface->SetFillColor(CColor{255, 255, 255});
    surface->FillRectangle(Core::C2DRectangle(0, 0, 1, 1));
    EXPECT_EQ((CColor{248, 248, 248}), resized->GetPixel(C2DPoint(0, 0)));

    bitmap.SetSize(C2DSize(0, 5));
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
}

TEST(Bitmap, AnAdapterDetachedFromAContextFreesNothingOfIt)
{
    Platform::Drawing::CContext* context = CreateBitmapContext(C2DSize(2, 2), 8);
    void* memory = context->GetData();
    {
        CBitmapAdapter adapter(context);
        EXPECT_EQ(C2DSize(2, 2), adapter.GetSize());
        EXPECT_EQ(8, adapter.GetBitsPerPixel());
        // After detaching, the caller owns the context and the pixel block, and has to free both.
        EXPECT_EQ(context, adapter.DetachNativeContext());
        EXPECT_EQ(nullptr, adapter.GetData());
    }
    EXPECT_EQ(memory, context->GetData());
    // The block is separate from the context, so releasing the context does not free it. Its
    // address was fetched beforehand, since a released context can no longer be asked.
    context->Release();
    Platform::Drawing::CPixelMemory::Free(memory);
}

TEST(BitmapContext, FormatsAndTopDownContexts)
{
    EXPECT_EQ(nullptr, CreateBitmapContext(C2DSize(0, 3), 32));
    EXPECT_EQ(nullptr, CreateBitmapContext(C2DSize(3, 3), 4));
    // The helpers accept a null context and answer with null, zero or an empty size.
    EXPECT_EQ(nullptr, AsBitmapContext(nullptr));
    EXPECT_EQ(nullptr, GetBitmapContextData(nullptr));
    EXPECT_EQ(0, GetBitmapContextBitsPerPixel(nullptr));
    EXPECT_EQ(C2DSize(0, 0), GetBitmapContextSize(nullptr));
    EXPECT_EQ(nullptr, CreateImageFromBitmapContext(nullptr, false, nullptr, nullptr));

    Platform::Drawing::CContext* context = CreateTopDownBitmapContext(C2DSize(3, 4), 32);
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(context, AsBitmapContext(context));
    EXPECT_EQ(C2DSize(3, 4), GetBitmapContextSize(context));
    // With d = -1 and ty = 4, the height, user y becomes 4 - y, which puts row 0 at the top. The
    // text matrix is flipped as well, or glyphs would stand on their heads.
    EXPECT_EQ(-1.0, context->GetCTM().d);
    EXPECT_EQ(4.0, context->GetCTM().ty);
    EXPECT_EQ(-1.0, context->GetTextMatrix().d);
    // Adopting: the image owns the pixels and the context is given back.
    Platform::Drawing::CImage* image = ConvertBitmapContextToImage(context);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(C2DSize(3, 4), GetImageSize(image));
    EXPECT_EQ(32, GetImageBitsPerPixel(image));
    // The context must not be touched after the conversion, so this is the one release left to
    // make.
    image->Release();
    EXPECT_EQ(C2DSize(0, 0), GetImageSize(nullptr));
}

} // namespace
} // namespace Orvex::Graphics
