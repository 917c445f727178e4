/*
 * Checks what a draw surface leaves on a small canvas by reading pixels back. Two kinds of surface
 * are in play: the canvas's own, and the CDrawSurface that PlatformSurfaceOf puts over the same
 * bitmap, whose lines are antialiased. After drawing, the tests look at single colours, at raw
 * words where alpha matters, or at the box around the ink. Coordinates start at the top left
 * corner and y grows downwards. Text takes the pen's colour, and its background the fill colour.
 */
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/PixelMemory.h"

#include "Common/Orvex/Graphics/Core/TestFont.h"
#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::Black;
using Testing::Blue;
using Testing::CCanvas;
using Testing::MakeFont;
using Testing::Red;
using Testing::SInk;
using Testing::White;

/// The platform-drawing surface over a canvas's bitmap, where the canvas's own
/// surface rasterises lines and points itself.
std::unique_ptr<CDrawSurface> PlatformSurfaceOf(CCanvas& canvas)
{
    Platform::Drawing::CContext* context = canvas.Bitmap().GetNativeContext();
    // The surface takes over one reference and gives it up when it goes. Without this extra one
    // the bitmap would lose its own context.
    context->Retain();
    return std::make_unique<CDrawSurface>(context);
}

TEST(DrawSurface, IntegerLinesAreStrokedThroughPixelCentres)
{
    CCanvas canvas(12, 3);
    const std::unique_ptr<CDrawSurface> platform = PlatformSurfaceOf(canvas);
    IDrawSurface& surface = *platform;
    surface.SetPenColor(White);
    surface.DrawLine(C2DPoint(0, 0), C2DPoint(10, 0));
    // From (0.5, 0.5) to (10.5, 0.5), one pixel wide: half of the end pixels.
    EXPECT_EQ(White, canvas.At(1, 0));
    EXPECT_EQ(White, canvas.At(9, 0));
    // On an empty canvas the alpha byte is the share of the pixel that the line covers: half of
    // 255 is 127.5, hence 0x80 give or take 1.
    EXPECT_NEAR(0x80, canvas.Word(0, 0) >> 24, 1);
    EXPECT_NEAR(0x80, canvas.Word(10, 0) >> 24, 1);
    EXPECT_EQ(0u, canvas.Word(11, 0));
    EXPECT_EQ(0u, canvas.Word(5, 1));

    // A point strokes half a pixel; the points of DrawPoints are lines of
    // length 0, which leave no mark with butt ends.
    surface.DrawPoint(C2DPoint(3, 2));
    EXPECT_NEAR(0x80, canvas.Word(3, 2) >> 24, 1);
    const C2DPoint points[1] = {C2DPoint(6, 2)};
    surface.DrawPoints(points, 1);
    EXPECT_EQ(0u, canvas.Word(6, 2));
}

TEST(DrawSurface, RectanglesPolylinesAndFloatLines)
{
    CCanvas canvas(10, 8);
    IDrawSurface& surface = canvas.Surface();
    surface.SetPenColor(White);
    // The outline stays inside the rectangle: from (1, 1), width 5 and height 4 reach column 1 + 5
    // - 1 = 5 and row 1 + 4 - 1 = 4, so row 5 remains black.
    surface.DrawRectangle(C2DRectangle(1, 1, 5, 4));
    EXPECT_EQ(White, canvas.At(3, 1));
    EXPECT_EQ(White, canvas.At(3, 4));
    EXPECT_EQ(White, canvas.At(1, 2));
    EXPECT_EQ(White, canvas.At(5, 3));
    EXPECT_EQ(Black, canvas.At(3, 2));
    EXPECT_EQ(Black, canvas.At(3, 5));

    CCanvas untouched(10, 8);
    untouched.Surface().SetPenColor(White);
    // A rectangle without width and a polyline of a single point leave no ink, which the negative
    // right edge of the ink box tells.
    untouched.Surface().DrawRectangle(C2DRectangle(1, 1, 0, 4));
    const C2DPoint one[1] = {C2DPoint(2, 2)};
    untouched.Surface().DrawPolyline(one, 1);
    EXPECT_LT(untouched.Ink().right, 0);

    const C2DPoint corner[3] = {C2DPoint(0, 7), C2DPoint(8, 7), C2DPoint(8, 6)};
    untouched.Surface().DrawPolyline(corner, 3);
    EXPECT_EQ(White, untouched.At(4, 7));
    const Core::C2DFloatPoint line[2] = {Core::C2DFloatPoint(0.0f, 5.0f), Core::C2DFloatPoint(9.0f, 5.0f)};
    untouched.Surface().DrawPolyline(line, 2);
    EXPECT_EQ(White, untouched.At(4, 5));
}

TEST(DrawSurface, FillsClipsTranslationsAndStates)
{
    CCanvas canvas(8, 8);
    const std::unique_ptr<CDrawSurface> platform = PlatformSurfaceOf(canvas);
    IDrawSurface& surface = *platform;
    EXPECT_EQ(C2DRectangle(0, 0, 8, 8), surface.GetClipRect());
    EXPECT_EQ(C2DPoint(0, -8), surface.GetTranslation()); // the top-down flip: device origin 8 rows up

    surface.SaveState();
    surface.Translate(C2DPoint(2, 1));
    // The clip is given in the translated space: moved by (2, 1), it covers columns 2 to 4 and
    // rows 1 and 2 of the canvas. The far larger fill below is cut to that, as two pixels inside
    // and two just outside confirm.
    surface.ClipToRect(C2DRectangle(0, 0, 3, 2));
    EXPECT_EQ(C2DRectangle(0, 0, 3, 2), surface.GetClipRect());
    surface.SetFillColor(Red);
    surface.FillRectangle(C2DRectangle(-5, -5, 20, 20));
    surface.RestoreState();
    EXPECT_EQ(Red, canvas.At(2, 1));
    EXPECT_EQ(Red, canvas.At(4, 2));
    EXPECT_EQ(Black, canvas.At(5, 1));
    EXPECT_EQ(Black, canvas.At(2, 3));

    EXPECT_EQ(C2DRectangle(0, 0, 8, 8), surface.GetClipRect());
    surface.FillRectangle(C2DRectangle(7, 7, 1, 1));
    // Read as a word, because At gives black for an untouched pixel too. Only the full alpha shows
    // that the rectangle was really filled.
    EXPECT_EQ(0xFF000000u, canvas.Word(7, 7)); // the fill colour went with the state
}

TEST(DrawSurface, TranslationOverAPlainContextReadsAsTheNegatedOffset)
{
    Platform::Drawing::CContext* context = CreateBitmapContext(C2DSize(4, 4), 32);
    // Fetched now because the surface takes the context with it when it goes. The pixels do not go
    // with them and are freed by hand at the end.
    void* memory = context->GetData();
    {
        CDrawSurface surface(context);
        EXPECT_EQ(C2DPoint(0, 0), surface.GetTranslation());
        surface.Translate(C2DPoint(5, 7));
        // The value has the opposite sign of what was passed to Translate, so over this plain
        // context handing it to Translate would lead back to the start.
        EXPECT_EQ(C2DPoint(-5, -7), surface.GetTranslation());
    }
    Platform::Drawing::CPixelMemory::Free(memory);
}

TEST(DrawSurface, RestoringWithoutASavedStateKeepsThePen)
{
    CCanvas canvas(40, 50);
    IDrawSurface& surface = canvas.Surface();
    CFont font = MakeFont(48);
    surface.SetFont(&font);
    surface.SetPenColor(Red);
    surface.SaveState();
    surface.SetPenColor(Blue);
    surface.RestoreState();
    // This second restore has no SaveState to answer it. It must leave the pen red, as the first
    // restore brought it back.
    surface.RestoreState();
    surface.DrawText("I", C2DPoint(2, 0));
    const SInk ink = canvas.Ink();
    ASSERT_GE(ink.right, 0);
    int reddest = 0;
    for (int x = ink.left; x <= ink.right; ++x)
    {
        // Goes across the letter's stem at half its height. Pixels at the edge may be dimmed by
        // antialiasing, so no green or blue is allowed, but full red is asked of one pixel only.
        const CColor pixel = canvas.At(x, (ink.top + ink.bottom) / 2);
        EXPECT_EQ(0, pixel.green + pixel.blue);
        reddest = std::max(reddest, int(pixel.red));
    }
    EXPECT_EQ(255, reddest);
}

TEST(DrawSurface, TextSizesFollowTheFontAndItsEscapement)
{
    CCanvas canvas(4, 4);
    IDrawSurface& surface = canvas.Surface();
    EXPECT_EQ(C2DSize(0, 0), surface.GetTextSize("Low Cut")); // no font
    CFont font = MakeFont(13);
    surface.SetFont(&font);
    // "Low Cut" at 9.75 points: advances of 5, 6, 8, 3, 7, 6 and 4 whole points.
    EXPECT_EQ(C2DSize(39, 12), surface.GetTextSize("Low Cut"));
    // Without the SingleLine flag the text measures as nothing, although 100 would be wide enough.
    // The default format measures like GetTextSize, even with a width of 0.
    EXPECT_EQ(C2DSize(0, 0), surface.GetFormattedTextSize("Low Cut", CTextFormat(0, 1, 1), 100));
    EXPECT_EQ(C2DSize(39, 12), surface.GetFormattedTextSize("Low Cut", CTextFormat(), 0));
    EXPECT_EQ(C2DSize(0, 12), surface.GetTextSize(""));
    // The byte C3 opens a two-byte UTF-8 sequence that "(" cannot continue. Such invalid text has
    // no size at all, while the empty text above still has the height of a line.
    EXPECT_EQ(C2DSize(0, 0), surface.GetTextSize("\xC3("));
    // The box around a turned w × h rectangle is w·|cos| + h·|sin| wide and w·|sin| + h·|cos|
    // high. At 90 degrees 39 and 12 change places; at -45 both sides come to 36.06, whatever the
    // sign of the angle.
    font.SetEscapement(90.0f);
    surface.SetFont(&font);
    EXPECT_EQ(C2DSize(12, 39), surface.GetTextSize("Low Cut"));
    font.SetEscapement(-45.0f);
    surface.SetFont(&font);
    EXPECT_EQ(C2DSize(36, 36), surface.GetTextSize("Low Cut")); // (39 + 12) × 0.7071
}

TEST(DrawSurface, TextAtAPointHangsFromItsTopLeftCorner)
{
    CCanvas canvas(40, 30);
    IDrawSurface& surface = canvas.Surface();
    surface.DrawText("H", C2DPoint(3, 4)); // no font: nothing
    EXPECT_LT(canvas.Ink().right, 0);

    CFont font = MakeFont(20); // 15 points: ascent 13.92, cap height 10.94
    surface.SetFont(&font);
    surface.SetPenColor(White);
    surface.DrawText("H", C2DPoint(3, 4));
    const SInk ink = canvas.Ink();
    EXPECT_EQ(17, ink.bottom); // the baseline at 4 + 13.92
    // The baseline at 17.92 less the cap height of 10.94 is 6.98, so the ink starts in row 7. It
    // begins one column right of the given x because of the blank margin at the letter's side.
    EXPECT_EQ(7, ink.top);
    EXPECT_EQ(4, ink.left);

    surface.SetTransparentBackground(false);
    surface.SetFillColor(Blue);
    // An opaque background fills the whole text box, so the measured size must tell exactly where
    // the blue ends.
    const C2DSize box = surface.GetTextSize("H");
    surface.DrawText("H", C2DPoint(20, 2));
    EXPECT_EQ(Blue, canvas.At(20, 2));
    EXPECT_EQ(Blue, canvas.At(20 + box.width - 1, 2 + box.height - 1));
    EXPECT_EQ(Black, canvas.At(20 + box.width, 2));
    EXPECT_EQ(Black, canvas.At(20, 2 + box.height));
}

TEST(DrawSurface, TextInARectangleFollowsTheAlignments)
{
    // Height 17: 12.75 points, ascent 11.83, descent 3.01. In a rectangle 20
    // high the baseline lies at 11.83 (top), 14.41 (centre) or 16.99 (bottom);
    // glyphs are placed on whole pixels, so the last row of ink is 11, 13 or 16.
    CFont font = MakeFont(17);
    struct SCase
    {
        CTextFormat format;
        int inkBottom;
        int inkLeft;
    };
    // The line is 11.83 + 3.01 = 14.84 high and leaves 5.16 of the 20 free. Half of that, 2.58,
    // above the ascent gives the centred baseline at 14.41. The last row shows that WordBreak
    // beside SingleLine does not keep the text from being drawn.
    const SCase cases[] = {
        {CTextFormat(CTextFormat::SingleLine, 0, 0), 11, 1},
        {CTextFormat(CTextFormat::SingleLine, 1, 1), 13, 16},
        {CTextFormat(CTextFormat::SingleLine | CTextFormat::WordBreak, 2, 2), 16, 31},
    };
    for (const SCase& c : cases)
    {
        CCanvas canvas(40, 20);
        canvas.Surface().SetFont(&font);
        canvas.Surface().SetPenColor(White);
        canvas.Surface().DrawTextInRect("H", C2DRectangle(0, 0, 40, 20), c.format);
        const SInk ink = canvas.Ink();
        EXPECT_EQ(c.inkBottom, ink.bottom) << c.format.verticalAlignment;
        EXPECT_EQ(c.inkLeft, ink.left) << c.format.horizontalAlignment;
    }

    CCanvas multiline(40, 20);
    multiline.Surface().SetFont(&font);
    multiline.Surface().SetTransparentBackground(false);
    multiline.Surface().SetFillColor(Blue);
    // Without SingleLine not even the opaque background is painted. The empty text after it, in
    // the default format, does paint it over the full rectangle, columns 2 to 5 and rows 3 to 7.
    multiline.Surface().DrawTextInRect("H", C2DRectangle(0, 0, 40, 20), CTextFormat(0, 0, 0));
    EXPECT_LT(multiline.Ink().right, 0);
    multiline.Surface().DrawTextInRect("", C2DRectangle(2, 3, 4, 5), CTextFormat());
    EXPECT_EQ(Blue, multiline.At(2, 3));
    EXPECT_EQ(Blue, multiline.At(5, 7));
    EXPECT_EQ(Black, multiline.At(6, 7));
}

TEST(DrawSurface, TurnedTextFitsTheRectangle)
{
    CFont font = MakeFont(16);
    font.SetEscapement(90.0f);
    CCanvas canvas(20, 60);
    canvas.Surface().SetFont(&font);
    canvas.Surface().SetPenColor(White);
    canvas.Surface().DrawTextInRect("Low Cut", C2DRectangle(0, 0, 20, 60),
                                    CTextFormat(CTextFormat::SingleLine, 1, 1));
    const SInk ink = canvas.Ink();
    ASSERT_GE(ink.right, 0);
    // Level text would be wider than high, so a box more than twice as high as wide proves the
    // turn.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    // Centred both ways.
    EXPECT_NEAR(30, (ink.top + ink.bottom) / 2, 2);
    EXPECT_NEAR(10, (ink.left + ink.right) / 2, 2);
}

TEST(DrawSurface, TheFontsQualityAndUnderlineReachTheText)
{
    CFont font = MakeFont(20);
    font.SetQuality(NotAntialiasedFontQuality);
    CCanvas hard(30, 30);
    hard.Surface().SetFont(&font);
    hard.Surface().SetPenColor(White);
    hard.Surface().DrawText("O", C2DPoint(2, 2));
    int partial = 0;
    // Counts pixels that are neither black nor white. Antialiased edges would leave greys, so the
    // sum must be 0.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            partial += hard.At(x, y) != Black && hard.At(x, y) != White;
    EXPECT_EQ(0, partial);

    font.SetQuality(AntialiasedFontQuality);
    font.SetUnderline(true);
    CCanvas underlined(30, 30);
    underlined.Surface().SetFont(&font);
    underlined.Surface().SetPenColor(White);
    // An x has no descender, so ink below the baseline can only be the underline.
    underlined.Surface().DrawText("x", C2DPoint(2, 2));
    EXPECT_GT(underlined.Ink().bottom, 2 + 13); // below the baseline at 2 + 13.92
}

TEST(DrawSurface, ImagesAreDrawnUprightUnscaledOrStretched)
{
    // Red at the top left, blue at the bottom right and two transparent corners: an image drawn
    // upside down would put colour where nothing belongs.
    CCanvas source(2, 2);
    source.Surface().SetFillColor(Red);
    source.Surface().FillRectangle(C2DRectangle(0, 0, 1, 1));
    source.Surface().SetFillColor(Blue);
    source.Surface().FillRectangle(C2DRectangle(1, 1, 1, 1));
    const std::unique_ptr<ISharedImage> image(source.Bitmap().CreateImage());

    CCanvas canvas(8, 8);
    IDrawSurface& surface = canvas.Surface();
    surface.DrawImage(*image, C2DPoint(0, 0), C2DPoint(1, 1), C2DSize(2, 2));
    EXPECT_EQ(Red, canvas.At(1, 1));
    EXPECT_EQ(Blue, canvas.At(2, 2));
    EXPECT_EQ(0u, canvas.Word(2, 1)); // transparent in the image
    // The source point comes before the target: pixel (1, 1) of the image lands at (5, 0), and the
    // size of 1 × 1 keeps its neighbours out.
    surface.DrawImage(*image, C2DPoint(1, 1), C2DPoint(5, 0), C2DSize(1, 1));
    EXPECT_EQ(Blue, canvas.At(5, 0));
    EXPECT_EQ(0u, canvas.Word(6, 0));

    surface.DrawStretchedImage(*image, C2DRectangle(0, 0, 1, 1), C2DRectangle(4, 4, 3, 2));
    EXPECT_EQ(Red, canvas.At(4, 4));
    EXPECT_EQ(Red, canvas.At(6, 5));
    EXPECT_EQ(0u, canvas.Word(7, 5));

    // The words hold colour already multiplied by alpha, so at an opacity of 128 of 255 the alpha
    // and the red byte both come to about 0x80.
    surface.DrawBitmapWithOpacity(source.Bitmap(), C2DPoint(0, 0), C2DPoint(0, 6), C2DSize(1, 1), 128);
    EXPECT_NEAR(0x80, canvas.Word(0, 6) >> 24, 1);
    EXPECT_NEAR(0x80, (canvas.Word(0, 6) >> 16) & 0xFF, 1);

    surface.DrawLayer(*image, C2DPoint(6, 0));
    EXPECT_EQ(Red, canvas.At(6, 0));
    // A layer in a rectangle is not turned upright in the top-down space.
    surface.DrawLayerInRect(*image, C2DRectangle(0, 3, 2, 2));
    EXPECT_EQ(Blue, canvas.At(1, 3));
    EXPECT_EQ(Red, canvas.At(0, 4));
}

TEST(DrawSurface, TheBitmapViewLivesUntilTheContextIsDetached)
{
    CDIBBitmap bitmap(C2DSize(3, 3), 8);
    // This is the reference that the surface owns. DetachNativeContext hands it back, and the
    // Release at the end gives it up.
    bitmap.GetNativeContext()->Retain();
    CDrawSurface surface(bitmap.GetNativeContext());
    IBitmap* view = surface.GetBitmap();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(bitmap.GetData(), view->GetData());
    // A second call gives the same object: the surface keeps the view, and callers do not delete
    // it.
    EXPECT_EQ(view, surface.GetBitmap());
    EXPECT_EQ(8, static_cast<const CDrawSurface&>(surface).GetBitmap()->GetBitsPerPixel());

    Platform::Drawing::CContext* context = surface.DetachNativeContext();
    EXPECT_EQ(bitmap.GetNativeContext(), context);
    EXPECT_EQ(nullptr, surface.GetNativeContext());
    // With the context gone no view is offered, and the pointer obtained earlier must not be used
    // from here on.
    EXPECT_EQ(nullptr, surface.GetBitmap());
    surface.DrawLine(C2DPoint(0, 0), C2DPoint(1, 1)); // no context: nothing, no harm
    context->Release();
}

} // namespace
} // namespace Orvex::Graphics
