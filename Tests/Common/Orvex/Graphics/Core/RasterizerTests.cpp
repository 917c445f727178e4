/*
 * Runs the line and point rasteriser over four pixel codecs with one set of typed tests, each
 * expectation being written on the codec's own channel scale. The traits give that scale, small
 * helpers turn levels and weights into the colours a codec reads back, and TGuardedPixels supplies
 * fresh memory between guard bytes with a rasteriser over it. A test sets a pen, draws, and
 * compares the pixels that changed. Blend weights count in 256ths and results are floored, so a
 * blend at weight 255 can stop just short of the pen.
 */
#include "Orvex/Graphics/Core/DIBRasterizer.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DRectangle;
using Testing::Red;
using Testing::White;

/// What the tests need to know of a codec: the bytes of a row and the scale
/// of its channels (0 to Levels, read back × Multiplier).
template <class I>
struct SCodecTraits;
// The general template has no body, so a codec added to the list without its own traits does not
// compile.
template <>
struct SCodecTraits<CDIB8MonoIterator>
{
    static int RowBytes(int width) { return CDIB8MonoIterator::GetPitch(width); }
    static constexpr int Levels = 255;
    static constexpr int Multiplier = 1;
};
template <>
struct SCodecTraits<CDIB16BGRIterator>
{
    // This codec's pitch counts 16-bit pixels, not bytes, hence the factor of 2; the 32-bit codec
    // needs 4 for the same reason. Without it the buffer would be too small for its rows.
    static int RowBytes(int width) { return 2 * CDIB16BGRIterator::GetPitch(width); }
    // Five bits a channel: the brightest level reads back as 31 × 8 = 248, not 255.
    static constexpr int Levels = 31;
    static constexpr int Multiplier = 8;
};
template <>
struct SCodecTraits<CDIB24BGRIterator>
{
    static int RowBytes(int width) { return CDIB24BGRIterator::GetPitch(width); }
    static constexpr int Levels = 255;
    static constexpr int Multiplier = 1;
};
template <>
struct SCodecTraits<CDIB32BGRIterator>
{
    static int RowBytes(int width) { return 4 * CDIB32BGRIterator::GetPitch(width); }
    static constexpr int Levels = 255;
    static constexpr int Multiplier = 1;
};

/// The colour whose every channel sits at `level` of the codec's scale.
template <class I>
CColor AtLevel(int level)
{
    // The level must not exceed Levels, or the cast wraps: 32 × 8 = 256 would become 0.
    const unsigned char byte = static_cast<unsigned char>(level * SCodecTraits<I>::Multiplier);
    return CColor{byte, byte, byte};
}

/// The plain value of a white pen read back.
template <class I>
CColor PlainWhite()
{
    return AtLevel<I>(SCodecTraits<I>::Levels);
}

/// What a white pen leaves on a black pixel blended with `weight`:
/// floor(levels × weight / 256) on every channel.
template <class I>
CColor WhiteOnBlackAt(int weight)
{
    // At weight 127 the scale of 255 gives 255 × 127 / 256 = 126, and the scale of 31 gives 31 ×
    // 127 / 256 = 15, read back as 120.
    return AtLevel<I>(SCodecTraits<I>::Levels * weight / 256);
}

/// Pixel memory of one codec with guard bytes before and after it, and a
/// rasteriser over it.
template <class I>
class TGuardedPixels
{
public:
    static constexpr int Guard = 64;
    static constexpr std::uint8_t GuardByte = 0xA5;

    TGuardedPixels(int width, int height, const CColor& background = CColor{})
        : m_Width(width), m_Height(height), m_Pitch(I::GetPitch(width)),
          m_Memory(2 * Guard + std::size_t(SCodecTraits<I>::RowBytes(width)) * std::size_t(height), GuardByte),
          m_Rasterizer(Data(), width, height)
    {
        // The whole buffer starts as guard bytes, so the pixels are written here through the
        // codec. Padding at the end of a row keeps the guard value and is not checked.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, background);
        // Tests that set no clip of their own can draw on the whole bitmap.
        m_Rasterizer.SetClip(C2DRectangle(0, 0, width, height));
    }

    void* Data() { return m_Memory.data() + Guard; }
    TDIBRasterizer<I>& Rasterizer() { return m_Rasterizer; }
    CColor At(int x, int y) { return I::Read(Data(), m_Pitch, x, y); }
    void Set(int x, int y, const CColor& color) { I::Write(Data(), m_Pitch, x, y, color); }

    bool GuardsIntact() const
    {
        // Walks inwards from both ends at once. A write further than 64 bytes from the pixels
        // would go unseen.
        for (int i = 0; i < Guard; ++i)
            if (m_Memory[std::size_t(i)] != GuardByte || m_Memory[m_Memory.size() - 1 - std::size_t(i)] != GuardByte)
                return false;
        return true;
    }

    /// The pixels that are not `background`, as a list for the failure message.
    std::vector<Core::C2DPoint> Inked(const CColor& background = CColor{})
    {
        std::vector<Core::C2DPoint> inked;
        // Row by row from the top, left to right. Expected lists must keep this order, whichever
        // way the line was drawn.
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
                if (At(x, y) != background)
                    inked.emplace_back(x, y);
        return inked;
    }

private:
    int m_Width;
    int m_Height;
    int m_Pitch;
    // Must stay declared before m_Rasterizer: members are built in this order, and the rasteriser
    // is given a pointer into these bytes. For the same reason the vector must not be resized.
    std::vector<std::uint8_t> m_Memory;
    TDIBRasterizer<I> m_Rasterizer;
};

template <class I>
class RasterizerTest : public testing::Test
{
};

using Codecs = testing::Types<CDIB8MonoIterator, CDIB16BGRIterator, CDIB24BGRIterator, CDIB32BGRIterator>;
// Each TYPED_TEST below runs once per codec in the list, which it sees as TypeParam.
TYPED_TEST_SUITE(RasterizerTest, Codecs);

TYPED_TEST(RasterizerTest, BlendingMovesByTheFlooredWeightedDifference)
{
    using I = TypeParam;
    // new = old + floor((pen - old) × weight / 256), on the codec's own scale.
    struct SCase
    {
        int old;
        int pen;
        int weight;
        int expected;
    };
    // Levels stay within 31 so that one table fits every codec. The step is floored, not cut
    // towards zero: from 10 to 9 at weight 1 it is floor(-1 / 256) = -1, giving 9. Hence weight
    // 255 reaches a darker pen, 30 to 5, but stops one short of a brighter one, 5 to 29 instead of
    // 30.
    const SCase cases[] = {
        {20, 0, 128, 10}, {0, 31, 128, 15}, {10, 9, 1, 9}, {10, 9, 0, 10}, {5, 30, 255, 29}, {30, 5, 255, 5},
    };
    for (const SCase& c : cases)
    {
        TGuardedPixels<I> pixels(1, 1, AtLevel<I>(c.old));
        I::Blend(pixels.Data(), I::GetPitch(1), 0, 0, I::MakePen(AtLevel<I>(c.pen)), c.weight);
        EXPECT_EQ(AtLevel<I>(c.expected), pixels.At(0, 0)) << c.old << " towards " << c.pen << " by " << c.weight;
    }
}

TYPED_TEST(RasterizerTest, IntegerLinesSetExactlyTheirPixels)
{
    using I = TypeParam;
    struct SCase
    {
        int x0, y0, x1, y1;
        std::vector<Core::C2DPoint> pixels;
    };
    // Both ends are drawn, and a line gives the same pixels in either direction. From (0, 0) to
    // (3, 1) the exact heights at columns 1 and 2 are 0.33 and 0.67, which round to rows 0 and 1.
    const SCase cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {5, 5, 5, 5, {{5, 5}}},
        {1, 6, 4, 3, {{4, 3}, {3, 4}, {2, 5}, {1, 6}}},
        // Cut at the bitmap: everything of row 2 that lies on it.
        {-5, 2, 20, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
    };
    for (const SCase& c : cases)
    {
        TGuardedPixels<I> pixels(8, 7);
        pixels.Rasterizer().SetPen(Red);
        pixels.Rasterizer().DrawLine(c.x0, c.y0, c.x1, c.y1);
        const std::vector<Core::C2DPoint> inked = pixels.Inked();
        EXPECT_EQ(c.pixels, inked) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        // Pens are compared instead of colours because a codec may not read red back exactly: the
        // 16-bit one returns 248 for 255, and both make the same pen.
        for (const Core::C2DPoint& point : inked)
            EXPECT_EQ(I::MakePen(Red), I::MakePen(pixels.At(point.x, point.y)));
    }
}

TYPED_TEST(RasterizerTest, AntialiasedLinesOnARowAndBetweenTwo)
{
    using I = TypeParam;
    TGuardedPixels<I> onRow(12, 5);
    onRow.Rasterizer().SetPen(White);
    onRow.Rasterizer().DrawAntialiasedLine(0.0f, 2.0f, 10.0f, 2.0f);
    // The inner pixels take the plain value, the ends half a pixel each.
    for (int x = 1; x <= 9; ++x)
        EXPECT_EQ(PlainWhite<I>(), onRow.At(x, 2)) << x;
    // Half of 255 is 127.5, cut to 127. The inner pixels are not blended at all, since even weight
    // 255 would leave 254 instead of 255.
    EXPECT_EQ(WhiteOnBlackAt<I>(127), onRow.At(0, 2));
    EXPECT_EQ(WhiteOnBlackAt<I>(127), onRow.At(10, 2));
    // Columns 0 to 10 of row 2 and nothing else: a line exactly on a row must not touch the rows
    // beside it.
    EXPECT_EQ(11u, onRow.Inked().size());

    TGuardedPixels<I> between(12, 5);
    between.Rasterizer().SetPen(White);
    between.Rasterizer().DrawAntialiasedLine(0.0f, 2.5f, 10.0f, 2.5f);
    for (int x = 1; x <= 9; ++x)
    {
        // The two rows share the full weight, 128 + 127 = 255. On the 16-bit scale both floor to
        // level 15, so only the finer codecs tell them apart.
        EXPECT_EQ(WhiteOnBlackAt<I>(128), between.At(x, 2)) << x;
        EXPECT_EQ(WhiteOnBlackAt<I>(127), between.At(x, 3)) << x;
    }
    // The ends: half a pixel, half on each row: 255 × 0.5 × 0.5.
    EXPECT_EQ(WhiteOnBlackAt<I>(63), between.At(0, 2));
    EXPECT_EQ(WhiteOnBlackAt<I>(63), between.At(0, 3));
}

TYPED_TEST(RasterizerTest, AntialiasedPointsSpreadBilinearlyWithinTheClip)
{
    using I = TypeParam;
    TGuardedPixels<I> pixels(8, 8);
    pixels.Rasterizer().SetPen(White);
    pixels.Rasterizer().DrawAntialiasedPoint(2.25f, 3.5f);
    // 255 × 0.75 × 0.5 on the pixel holding the point and the one below it,
    // 255 × 0.25 × 0.5 on their right neighbours.
    EXPECT_EQ(WhiteOnBlackAt<I>(95), pixels.At(2, 3));
    // 31.875 cut to 31. Even on the 16-bit scale this leaves 31 × 31 / 256 = 3, still above black,
    // so the count of four holds there too.
    EXPECT_EQ(WhiteOnBlackAt<I>(31), pixels.At(3, 3));
    EXPECT_EQ(WhiteOnBlackAt<I>(95), pixels.At(2, 4));
    EXPECT_EQ(WhiteOnBlackAt<I>(31), pixels.At(3, 4));
    EXPECT_EQ(4u, pixels.Inked().size());

    // A point on whole coordinates lands on its own pixel, also on the clip's
    // last row and column.
    TGuardedPixels<I> clipped(16, 16);
    clipped.Rasterizer().SetPen(White);
    // The clip covers 10 to 14 on both axes, so (14, 14) is its last pixel and (15, 15) is left
    // out although it lies on the bitmap.
    clipped.Rasterizer().SetClip(C2DRectangle(10, 10, 5, 5));
    clipped.Rasterizer().DrawAntialiasedPoint(11.0f, 11.0f);
    clipped.Rasterizer().DrawAntialiasedPoint(14.0f, 14.0f);
    clipped.Rasterizer().DrawPoint(14, 10);
    clipped.Rasterizer().DrawPoint(15, 15);
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<Core::C2DPoint>{{14, 10}, {11, 11}, {14, 14}}), clipped.Inked());
    // A point on whole coordinates is still blended, at weight 255, so it reads 254 and not plain
    // white; on the 16-bit scale it is level 30 of 31.
    EXPECT_EQ(WhiteOnBlackAt<I>(255), clipped.At(14, 14));
}

TYPED_TEST(RasterizerTest, NothingIsWrittenOutsideTheClipOrTheMemory)
{
    using I = TypeParam;
    const CColor background{40, 80, 120};
    const int big = std::numeric_limits<int>::max();
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // One clip inside the bitmap, one reaching past it on all sides, and one without width, under
    // which no pixel may change.
    const C2DRectangle clips[] = {C2DRectangle(3, 2, 7, 5), C2DRectangle(-5, -5, 100, 100),
                                  C2DRectangle(4, 4, 0, 3)};
    for (const C2DRectangle& clip : clips)
    {
        TGuardedPixels<I> pixels(16, 12, background);
        // The background as the codec gives it back. The 8-bit codec keeps one level per pixel and
        // cannot return three different channels, so comparing with `background` would count every
        // pixel as inked.
        const CColor stored = pixels.At(0, 0);
        TDIBRasterizer<I>& rasterizer = pixels.Rasterizer();
        rasterizer.SetClip(clip);
        rasterizer.SetPen(White);
        // The starts run from outside the top left to past the bottom right, and the lines below
        // are steep, flat and slanted, so clipping is met on every side.
        for (int x = -3; x <= 18; x += 3)
            for (int y = -3; y <= 14; y += 4)
            {
                rasterizer.DrawLine(x, y, 15 - x, 11 - y);
                rasterizer.DrawLine(x, y, x + 1, 20);
                rasterizer.DrawPoint(x, y);
                const float fx = static_cast<float>(x) + 0.3f;
                const float fy = static_cast<float>(y) - 0.6f;
                rasterizer.DrawAntialiasedLine(fx, fy, 15.7f - fx, 11.2f - fy);
                rasterizer.DrawAntialiasedLine(fx, fy, fx + 0.01f, 13.0f);
                rasterizer.DrawAntialiasedLine(-1.0f, fy, 17.0f, fy + 0.001f);
                rasterizer.DrawAntialiasedPoint(fx, fy);
                rasterizer.DrawAntialiasedPoint(static_cast<float>(x), static_cast<float>(y));
            }
        // The distance between these ends is twice the largest int, so working it out in int would
        // overflow.
        rasterizer.DrawLine(-big, -big, big, big);
        rasterizer.DrawLine(big, 3, -big, 4);
        // Converting NaN, infinity or 1e30 to int is undefined in C++, so such ends have to be
        // dealt with before any pixel index is made from them.
        rasterizer.DrawAntialiasedLine(-huge, 3.5f, huge, 4.5f);
        rasterizer.DrawAntialiasedLine(nan, 1.0f, 5.0f, 5.0f);
        rasterizer.DrawAntialiasedLine(0.0f, infinity, 5.0f, 5.0f);
        rasterizer.DrawAntialiasedPoint(nan, 2.0f);
        rasterizer.DrawAntialiasedPoint(huge, -huge);

        const C2DRectangle inside = clip.Intersect(C2DRectangle(0, 0, 16, 12));
        // Inked looks only at pixels of the bitmap; writes before or after it are left to the
        // guard check. Neither check asks that anything was drawn.
        for (const Core::C2DPoint& point : pixels.Inked(stored))
            EXPECT_TRUE(point.IsInside(inside)) << point.x << ", " << point.y;
        EXPECT_TRUE(pixels.GuardsIntact());
    }
}

TEST(Rasterizer32, APenBlendedIntoTransparencyMakesItOpaque)
{
    TGuardedPixels<CDIB32BGRIterator> pixels(3, 1);
    const auto word = [&](int x) { return static_cast<const std::uint32_t*>(pixels.Data())[x]; };
    // Stored as a raw word so that the pixel surely starts with alpha 0.
    static_cast<std::uint32_t*>(pixels.Data())[1] = 0x00102030u;
    const CDIB32BGRIterator::Pen white = CDIB32BGRIterator::MakePen(White);
    // The pitch of 3 counts pixels, as this codec does. The colour moves to 255 × 128 / 256 = 127,
    // while the alpha is set to 255 rather than blended.
    CDIB32BGRIterator::Blend(pixels.Data(), 3, 0, 0, white, 128);
    CDIB32BGRIterator::Blend(pixels.Data(), 3, 1, 0, white, 0);
    EXPECT_EQ(0xFF7F7F7Fu, word(0)); // bytes 127, 127, 127, 255
    EXPECT_EQ(0xFF102030u, word(1)); // weight 0: only the alpha changes
    EXPECT_EQ(0xFFFF0000u, CDIB32BGRIterator::MakePen(Red));
}

} // namespace
} // namespace Orvex::Graphics
