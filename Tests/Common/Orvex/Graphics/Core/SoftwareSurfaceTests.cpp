/*
 * Draws through software surfaces and reads the pixels back from the memory behind them. The tests
 * cover which surface type serves each bitmap depth, how translation, clip and pen follow
 * SaveState and RestoreState, what drawing does once the native context is detached, and text
 * measured with and without a surface. Pixels are read either through a CCanvas, by At and Ink, or
 * straight from the data of a CDIBBitmap where the test is about the context itself.
 */
#include "Orvex/Graphics/Core/DIBSurface.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Platform/Drawing/Context.h"

#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Testing::Black;
using Testing::Blue;
using Testing::CCanvas;
using Testing::Red;
using Testing::White;

TEST(SoftwareSurface, BitmapsDrawThroughTheSurfaceOfTheirFormat)
{
    struct SCase
    {
        int depthCode;
        bool (*isExpected)(IDrawSurface*);
    };
    // Depths 24 and 32 share the 32-bit iterator. A dynamic_cast to another surface type gives
    // null, so a depth served by the wrong type fails its case.
    const SCase cases[] = {
        {8, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(s) != nullptr; }},
        {16, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(s) != nullptr; }},
        {24, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s) != nullptr; }},
        {32, [](IDrawSurface* s) { return dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s) != nullptr; }},
    };
    for (const SCase& c : cases)
    {
        CCanvas canvas(6, 6, c.depthCode);
        EXPECT_TRUE(c.isExpected(&canvas.Surface())) << c.depthCode;
        canvas.Surface().SetPenColor(White);
        // An outline of 1 x 1 shrinks to the single pixel (2, 3), so the left and right ink edges
        // must meet at 2 and the top and bottom ones at 3.
        canvas.Surface().DrawRectangle(C2DRectangle(2, 3, 1, 1));
        const Testing::SInk ink = canvas.Ink();
        EXPECT_EQ(2, ink.left) << c.depthCode;
        EXPECT_EQ(2, ink.right) << c.depthCode;
        EXPECT_EQ(3, ink.top) << c.depthCode;
        EXPECT_EQ(3, ink.bottom) << c.depthCode;
    }

    EXPECT_EQ(nullptr, CreateBitmapContextSurface(nullptr));
    EXPECT_EQ(nullptr, CreateDrawSurface(nullptr));
    CDIBBitmap bitmap(C2DSize(4, 4), 16);
    // The surface made from a context gives up one reference when it goes, so one is added for it
    // and the bitmap keeps its own.
    bitmap.GetNativeContext()->Retain();
    const std::unique_ptr<IAdaptedDrawSurface> surface(CreateDrawSurface(bitmap.GetNativeContext()));
    EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(surface.get()));
    // Equal pointers show that the surface draws into the bitmap's own pixels and not into a copy.
    EXPECT_EQ(bitmap.GetData(), surface->GetBitmap()->GetData());
}

TEST(SoftwareSurface, PrimitivesFollowTheTranslationAndTheClip)
{
    CCanvas canvas(12, 10);
    IDrawSurface& surface = canvas.Surface();
    EXPECT_EQ(C2DPoint(0, 0), surface.GetTranslation());
    surface.SetPenColor(White);
    surface.SaveState();
    surface.Translate(C2DPoint(3, 4));
    EXPECT_EQ(C2DPoint(3, 4), surface.GetTranslation());
    surface.DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ(White, canvas.At(3, 4));

    surface.ClipToRect(C2DRectangle(1, 1, 4, 3)); // pixels (4, 5) to (7, 7)
    // With the translation this is row 6 from x 0 to 23, of which the clip leaves x 4 to 7.
    surface.DrawLine(C2DPoint(-3, 2), C2DPoint(20, 2));
    // Float points take the anti-aliased path: column 5 from y -1 to 24, cut by the clip to rows 5
    // to 7.
    surface.DrawLine(Core::C2DFloatPoint(2.0f, -5.0f), Core::C2DFloatPoint(2.0f, 20.0f));
    const C2DPoint points[2] = {C2DPoint(0, 1), C2DPoint(1, 1)};
    surface.DrawPoints(points, 2);
    surface.RestoreState();
    // The row and the points in the plain pen, the point (3, 5) outside the
    // clip; the column's ends at the clip cover half a pixel: weight 127.
    const CColor halfWhite{126, 126, 126};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
        {
            // Pixel (3, 4) lies outside the clip but stays white because it was drawn before the
            // clip was set.
            const bool white = (y == 6 && x >= 4 && x <= 7) || (x == 3 && y == 4) || (x == 4 && y == 5);
            // Row 6 of the column is left out here, as the white row already covers it.
            const bool half = x == 5 && (y == 5 || y == 7);
            EXPECT_EQ(white ? White : half ? halfWhite : Black, canvas.At(x, y)) << x << ", " << y;
        }

    // Untranslated and unclipped again.
    surface.DrawPoint(C2DPoint(11, 9));
    EXPECT_EQ(White, canvas.At(11, 9));
}

TEST(SoftwareSurface, TheRasterPenFollowsTheSavedStates)
{
    CCanvas canvas(6, 6);
    IDrawSurface& surface = canvas.Surface();
    surface.SetPenColor(Red);
    surface.SaveState();
    surface.SetPenColor(Blue);
    surface.DrawPoint(C2DPoint(0, 0));
    surface.RestoreState();
    surface.DrawPoint(C2DPoint(1, 0));
    surface.RestoreState(); // nothing saved: the pen stays
    surface.DrawPoint(C2DPoint(2, 0));
    EXPECT_EQ(Blue, canvas.At(0, 0));
    EXPECT_EQ(Red, canvas.At(1, 0));
    EXPECT_EQ(Red, canvas.At(2, 0));
}

TEST(SoftwareSurface, ADetachedSurfaceDrawsNothing)
{
    CDIBBitmap bitmap(C2DSize(6, 6), 8);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(0));
    IAdaptedDrawSurface* adapted = dynamic_cast<IAdaptedDrawSurface*>(surface.get());
    ASSERT_NE(nullptr, adapted);
    // Detaching hands the context's reference to the caller, who has to release it; the surface no
    // longer does.
    Platform::Drawing::CContext* context = adapted->DetachNativeContext();
    EXPECT_EQ(bitmap.GetNativeContext(), context);
    surface->SetPenColor(White);
    surface->DrawLine(C2DPoint(0, 0), C2DPoint(5, 5));
    surface->DrawPoint(Core::C2DFloatPoint(2.5f, 2.5f));
    // The bitmap view still names the pixels until the surface goes.
    EXPECT_EQ(bitmap.GetData(), surface->GetBitmap()->GetData());
    surface.reset();
    context->Release();
    const unsigned char* pixels = static_cast<const unsigned char*>(bitmap.GetData());
    // A row of six 8-bit pixels is padded to 8 bytes, so six rows take 48 bytes, and the padding
    // must stay zero too.
    for (int i = 0; i < 6 * 8; ++i)
        EXPECT_EQ(0, pixels[i]) << i;
}

TEST(SoftwareSurface, TextIsMeasuredWithOrWithoutASurface)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(13);
    const CTextFormat singleLine(CTextFormat::SingleLine, 0, 0);
    // "Low Cut" at 9.75 points: advances of 5, 6, 8, 3, 7, 6 and 4 whole points.
    EXPECT_EQ(C2DSize(39, 12), MeasureText("Low Cut", singleLine, 0, &font, nullptr));
    // Without the SingleLine flag this function measures nothing, even with a font.
    EXPECT_EQ(C2DSize(0, 0), MeasureText("Low Cut", CTextFormat(0, 0, 0), 0, &font, nullptr));
    EXPECT_EQ(C2DSize(0, 0), MeasureText("Low Cut", singleLine, 0, nullptr, nullptr)); // no font

    CCanvas canvas(4, 4);
    canvas.Surface().SetPenColor(Red);
    EXPECT_EQ(C2DSize(39, 12), MeasureText("Low Cut", singleLine, 100, &font, &canvas.Surface()));
    // A null font gives zero without a surface, but here the surface still measures 39 x 12 after
    // the call above used the font on it.
    EXPECT_EQ(C2DSize(39, 12), MeasureText("Low Cut", singleLine, 0, nullptr, &canvas.Surface()));
    // The pen set before measuring must survive it, so the point comes out red.
    canvas.Surface().DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ(Red, canvas.At(0, 0));
}

} // namespace
} // namespace Orvex::Graphics
