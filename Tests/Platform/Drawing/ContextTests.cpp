/*
 * Draws into pixel buffers the tests own and reads the bytes back, to pin down how a bitmap
 * context turns colours, partial coverage, transforms, clips and saved state into pixels.
 * CBitmapMemory pairs a zeroed buffer with a context over it, so an untouched pixel reads as 0.
 * Its readers count rows from the top, while a new context's y axis grows upwards from the last
 * row. Tests that want both to agree call FlipToTopDown before they draw.
 */
#include "Platform/Drawing/Context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Platform::Drawing {
namespace {

// Contexts are reference counted: a test's context goes with its scope.
struct SReleaser
{
    // A unique_ptr calls its deleter only for a non-null pointer, so a refused creation needs no
    // check here.
    void operator()(CContext* context) const { context->Release(); }
};
using CContextPointer = std::unique_ptr<CContext, SReleaser>;

/// Memory and a context over it; row 0 of the memory is the top row.
class CBitmapMemory
{
public:
    // The 4 extra bytes make each row longer than its pixels, so drawing that ignored the stride
    // would land in the wrong place and show up in the readers.
    CBitmapMemory(int width, int height, EPixelFormat format)
        : m_BytesPerRow(GetMinimumBytesPerRow(format, width) + 4),
          m_Memory(static_cast<std::size_t>(m_BytesPerRow * height), 0),
          m_Context(CContext::CreateBitmapContext(m_Memory.data(), width, height, m_BytesPerRow, format))
    {
    }

    CContext& Context() { return *m_Context; }
    std::uint8_t* Row(int y) { return m_Memory.data() + y * m_BytesPerRow; }
    std::uint8_t Byte(int x, int y) { return Row(y)[x]; }
    // Puts the low byte first whatever the machine's byte order: bytes 0x34, 0x7A give 0x7A34.
    std::uint16_t Word(int x, int y) { return static_cast<std::uint16_t>(Row(y)[2 * x] | (Row(y)[2 * x + 1] << 8)); }
    std::uint32_t Pixel(int x, int y)
    {
        std::uint32_t pixel = 0;
        // Copied rather than cast, which keeps the read free of alignment and aliasing rules. On a
        // little-endian machine the bytes B, G, R, A come out as 0xAARRGGBB, the form the tests
        // compare with.
        std::memcpy(&pixel, Row(y) + 4 * x, 4);
        return pixel;
    }

    // Top-down user space, as the framework's bitmaps set it up.
    void FlipToTopDown()
    {
        // The order matters: each call acts in the space left by the one before. Moving up by the
        // height and then flipping maps y to height - y, so with height 2 the user's y = 0 lies on
        // the top edge. Flipping first would send the move below the bitmap. A second call would
        // undo the first.
        m_Context->TranslateCTM(0.0, m_Context->GetHeight());
        m_Context->ScaleCTM(1.0, -1.0);
    }

private:
    // The order of these three members is part of the design: the stride sizes the memory, and the
    // context is given the memory's address. Destruction runs backwards, so the context is
    // released while its memory still exists.
    int m_BytesPerRow;
    std::vector<std::uint8_t> m_Memory;
    CContextPointer m_Context;
};

void ExpectRect(const SRect& expected, const SRect& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.width, actual.width);
    EXPECT_EQ(expected.height, actual.height);
}

TEST(DrawingContext, RefusesMemoryItCannotDrawInto)
{
    std::vector<std::uint8_t> memory(64);
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(nullptr, 2, 2, 8, EPixelFormat::BGRA32));
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(memory.data(), 0, 2, 8, EPixelFormat::BGRA32));
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(memory.data(), 2, -1, 8, EPixelFormat::BGRA32));
    // Three 4-byte pixels need 12 bytes a row, and 8 are offered.
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(memory.data(), 3, 2, 8, EPixelFormat::BGRA32));
    // Ten bytes would hold two pixels, but 10 is not a multiple of the 4-byte pixel, so later rows
    // would start off a pixel boundary.
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(memory.data(), 2, 2, 10, EPixelFormat::BGRA32));
    EXPECT_EQ(nullptr, CContext::CreateBitmapContext(memory.data(), 3, 2, 5, EPixelFormat::X555));
    // An odd stride is fine for one-byte pixels: a row of 3 fits exactly, with no padding asked
    // for.
    CContextPointer grey(CContext::CreateBitmapContext(memory.data(), 3, 2, 3, EPixelFormat::Grey8));
    ASSERT_NE(nullptr, grey);
    EXPECT_EQ(8, grey->GetBitsPerPixel());
    EXPECT_EQ(memory.data(), grey->GetData());
}

TEST(DrawingContext, FillsLandInTheCallersMemoryInEachFormat)
{
    // (200, 100, 50): grey (200 + 200 + 50) / 4 = 112; x555 fields 25, 12, 6.
    CBitmapMemory grey(4, 2, EPixelFormat::Grey8);
    CBitmapMemory x555(4, 2, EPixelFormat::X555);
    CBitmapMemory bgra(4, 2, EPixelFormat::BGRA32);
    for (CBitmapMemory* bitmap : {&grey, &x555, &bgra})
    {
        bitmap->FlipToTopDown();
        bitmap->Context().SetFillColor(200 / 255.0, 100 / 255.0, 50 / 255.0, 1.0);
        // Covers columns 1 and 2 of the top row in full; columns 0 and 3 and the whole second row
        // must stay 0.
        bitmap->Context().FillRect(SRect{1.0, 0.0, 2.0, 1.0});
    }
    EXPECT_EQ(0, grey.Byte(0, 0));
    EXPECT_EQ(112, grey.Byte(1, 0));
    EXPECT_EQ(112, grey.Byte(2, 0));
    EXPECT_EQ(0, grey.Byte(1, 1));
    EXPECT_EQ(0, x555.Word(0, 0));
    // Each field keeps the upper five bits of its component: 200 >> 3 = 25, 100 >> 3 = 12, 50 >> 3
    // = 6.
    EXPECT_EQ((25 << 10) | (12 << 5) | 6, x555.Word(1, 0));
    EXPECT_EQ(0, x555.Word(2, 1));
    EXPECT_EQ(0xFFC86432u, bgra.Pixel(2, 0));
    EXPECT_EQ(0u, bgra.Pixel(3, 0));
}

TEST(DrawingContext, KeepsWhatTheCallerWroteBetweenOperations)
{
    CBitmapMemory grey(4, 1, EPixelFormat::Grey8);
    CBitmapMemory x555(4, 1, EPixelFormat::X555);
    for (CBitmapMemory* bitmap : {&grey, &x555})
        bitmap->Context().SetFillColor(1.0, 1.0, 1.0, 1.0);
    grey.Context().FillRect(SRect{2.0, 0.0, 1.0, 1.0});
    x555.Context().FillRect(SRect{2.0, 0.0, 1.0, 1.0});
    // Written straight into the buffer between two fills. A context that kept its own picture of
    // the pixels and wrote it back would wipe this out at the next fill, even though that fill
    // only touches column 3.
    grey.Row(0)[0] = 77;
    x555.Row(0)[0] = 0x34; // red 30, green 17, blue 20
    x555.Row(0)[1] = 0x7A;
    grey.Context().FillRect(SRect{3.0, 0.0, 1.0, 1.0});
    x555.Context().FillRect(SRect{3.0, 0.0, 1.0, 1.0});
    EXPECT_EQ(77, grey.Byte(0, 0));
    EXPECT_EQ(0x7A34, x555.Word(0, 0));
    EXPECT_EQ(255, grey.Byte(2, 0));
    EXPECT_EQ(0x7FFF, x555.Word(3, 0));

    // Half covered: blends with what the caller wrote.
    grey.Context().FillRect(SRect{0.0, 0.0, 1.0, 0.5});
    x555.Context().FillRect(SRect{0.0, 0.0, 1.0, 0.5});
    EXPECT_EQ(166, grey.Byte(0, 0)); // 77 halfway to 255
    const int word = x555.Word(0, 0);
    // The stored 17 counts as 17 << 3 = 136 when blended, and 195 >> 3 gives 24.
    EXPECT_EQ(24, (word >> 5) & 31); // green 136 halfway to 255 is 195.5, over 8
    EXPECT_EQ(0, word >> 15);
    EXPECT_EQ(0, x555.Word(1, 0));
}

TEST(DrawingContext, DeviceSpaceGrowsUpwardsFromTheLastRow)
{
    CBitmapMemory bitmap(2, 2, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    context.SetFillColor(1.0, 0.0, 0.0, 1.0);
    context.FillRect(SRect{0.0, 0.0, 1.0, 1.0});
    // Without a flip, y from 0 to 1 is the bottom row, which is row 1 of the memory.
    EXPECT_EQ(0xFFFF0000u, bitmap.Pixel(0, 1));
    EXPECT_EQ(0u, bitmap.Pixel(0, 0));

    bitmap.FlipToTopDown();
    const SAffineTransform ctm = context.GetCTM();
    EXPECT_EQ(1.0, ctm.a);
    EXPECT_EQ(-1.0, ctm.d);
    EXPECT_EQ(2.0, ctm.ty);
    context.FillRect(SRect{1.0, 0.0, 1.0, 1.0});
    EXPECT_EQ(0xFFFF0000u, bitmap.Pixel(1, 0));
}

TEST(DrawingContext, TransformsComposeBeforeTheCurrentOne)
{
    CBitmapMemory bitmap(8, 8, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    context.TranslateCTM(4.0, 0.0);
    context.RotateCTM(1.5707963267948966);
    context.ScaleCTM(2.0, 1.0);
    // The transform added last reaches the point first: scaling takes (1, 0) to (2, 0), the
    // quarter turn to (0, 2), the move to (4, 2). Composed the other way round the result would be
    // (0, 5). The tolerance is there because the cosine of the rounded angle is not exactly 0.
    const SPoint moved = context.GetCTM().Apply(SPoint{1.0, 0.0});
    EXPECT_NEAR(4.0, moved.x, 1e-12);
    EXPECT_NEAR(2.0, moved.y, 1e-12);
}

TEST(DrawingContext, ClipsAndRestoresTheWholeState)
{
    CBitmapMemory bitmap(6, 6, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    bitmap.FlipToTopDown();
    ExpectRect(SRect{0.0, 0.0, 6.0, 6.0}, context.GetClipBoundingBox());

    context.SetFillColor(0.0, 0.0, 1.0, 1.0);
    context.SaveState();
    context.TranslateCTM(1.0, 1.0);
    context.ClipToRect(SRect{0.0, 0.0, 2.0, 3.0});
    // The box is given in current user space, so the move by (1, 1) does not show in it; in the
    // bitmap the clip spans columns 1 to 2 and rows 1 to 3.
    ExpectRect(SRect{0.0, 0.0, 2.0, 3.0}, context.GetClipBoundingBox());
    context.SetFillColor(1.0, 0.0, 0.0, 1.0);
    context.SetAlpha(0.0);
    context.SetShouldAntialias(false);
    // Far larger than the bitmap, so that only the clip can limit what gets painted.
    context.FillRect(SRect{-10.0, -10.0, 20.0, 20.0});
    EXPECT_EQ(0u, bitmap.Pixel(1, 1)); // alpha 0
    context.SetAlpha(1.0);
    context.FillRect(SRect{-10.0, -10.0, 20.0, 20.0});
    EXPECT_EQ(0xFFFF0000u, bitmap.Pixel(1, 1));
    // The last pixel inside the clip; the two checks after it look one column and one row beyond.
    EXPECT_EQ(0xFFFF0000u, bitmap.Pixel(2, 3));
    EXPECT_EQ(0u, bitmap.Pixel(3, 1));
    EXPECT_EQ(0u, bitmap.Pixel(1, 4));

    context.RestoreState();
    context.RestoreState(); // nothing saved: ignored
    EXPECT_TRUE(context.GetShouldAntialias());
    EXPECT_EQ(6.0, context.GetClipBoundingBox().width);
    // One blue pixel tests several things at once: with the move still in force it would miss the
    // bitmap, with the clip still in force it would be cut away, and with the inner colour it
    // would be red.
    context.FillRect(SRect{5.0, 5.0, 1.0, 1.0});
    EXPECT_EQ(0xFF0000FFu, bitmap.Pixel(5, 5));
}

TEST(DrawingContext, StrokesAreOneUnitWideWithButtEnds)
{
    CBitmapMemory bitmap(12, 3, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    bitmap.FlipToTopDown();
    context.SetStrokeColor(1.0, 1.0, 1.0, 1.0);
    const SPoint line[2] = {SPoint{0.5, 1.5}, SPoint{10.5, 1.5}};
    // At y = 1.5 a width of 1 fills row 1 exactly and leaves its neighbours alone. Butt ends stop
    // at x = 0.5 and 10.5, so pixels 0 and 10 are half covered; ends that projected by half the
    // width would fill both.
    context.StrokeLineSegments(line, 2);
    const SPoint dot[2] = {SPoint{11.5, 0.5}, SPoint{11.5, 0.5}};
    context.StrokeLineSegments(dot, 2);
    EXPECT_EQ(0u, bitmap.Pixel(5, 0));
    EXPECT_EQ(0u, bitmap.Pixel(5, 2));
    EXPECT_EQ(0xFFFFFFFFu, bitmap.Pixel(1, 1));
    EXPECT_EQ(0xFFFFFFFFu, bitmap.Pixel(9, 1));
    // Half covered at both ends: premultiplied half-white.
    EXPECT_NEAR(0x80, bitmap.Pixel(0, 1) >> 24, 1);
    EXPECT_NEAR(0x80, bitmap.Pixel(10, 1) >> 24, 1);
    EXPECT_EQ(0u, bitmap.Pixel(11, 1));
    EXPECT_EQ(0u, bitmap.Pixel(11, 0)); // a segment of length 0 leaves no mark
}

TEST(DrawingContext, TheAntialiasSwitchMakesEdgesHard)
{
    CBitmapMemory bitmap(4, 1, EPixelFormat::Grey8);
    CContext& context = bitmap.Context();
    context.SetFillColor(1.0, 1.0, 1.0, 1.0);
    // Spans x from 0.25 to 1.25: three quarters of pixel 0 (191.25) and one quarter of pixel 1
    // (63.75).
    context.FillRect(SRect{0.25, 0.0, 1.0, 1.0});
    EXPECT_NEAR(191, bitmap.Byte(0, 0), 1);
    EXPECT_NEAR(64, bitmap.Byte(1, 0), 1);
    context.SetShouldAntialias(false);
    context.FillRect(SRect{2.25, 0.0, 1.0, 1.0});
    EXPECT_TRUE(bitmap.Byte(2, 0) == 255 || bitmap.Byte(3, 0) == 255);
    // Together with the line above, exactly one of the two pixels is white and the other is
    // untouched; which one it is stays open.
    EXPECT_EQ(255, bitmap.Byte(2, 0) + bitmap.Byte(3, 0));
}

TEST(DrawingContext, ASingularTransformDrawsNothingUntilRestored)
{
    CBitmapMemory bitmap(2, 2, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    context.SetFillColor(1.0, 1.0, 1.0, 1.0);
    context.SaveState();
    // Squeezes x to nothing, which leaves a matrix with no inverse. The fill comes before the clip
    // so that it tests the transform alone.
    context.ScaleCTM(0.0, 1.0);
    context.FillRect(SRect{0.0, 0.0, 2.0, 2.0});
    context.ClipToRect(SRect{0.0, 0.0, 2.0, 2.0});
    EXPECT_EQ(0.0, context.GetClipBoundingBox().width);
    EXPECT_EQ(0u, bitmap.Pixel(0, 0));
    context.RestoreState();
    // Draws again only if the restore brought back both the usable transform and the clip from
    // before it became empty.
    context.FillRect(SRect{0.0, 0.0, 2.0, 2.0});
    EXPECT_EQ(0xFFFFFFFFu, bitmap.Pixel(0, 0));
}

TEST(DrawingContext, TheTextPositionIsTheTextMatrixTranslation)
{
    CBitmapMemory bitmap(2, 2, EPixelFormat::BGRA32);
    CContext& context = bitmap.Context();
    context.SetTextMatrix(SAffineTransform{1.0, 0.0, 0.0, -1.0, 3.0, 4.0});
    // Replaces only the translation, so the flip in d outlives it.
    context.SetTextPosition(5.0, 6.0);
    const SAffineTransform matrix = context.GetTextMatrix();
    EXPECT_EQ(-1.0, matrix.d);
    EXPECT_EQ(5.0, matrix.tx);
    EXPECT_EQ(6.0, context.GetTextPosition().y);
    context.SaveState();
    context.SetTextPosition(0.0, 0.0);
    context.RestoreState();
    EXPECT_EQ(0.0, context.GetTextPosition().x); // not part of the graphics state
}

} // namespace
} // namespace Platform::Drawing
