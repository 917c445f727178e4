#include "Orvex/Graphics/Core/Font.h"

#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/GoldenBitmap.h"

#include <gtest/gtest.h>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;

// Font rendering may move an edge pixel's shade a little between library
// versions; anything larger is a change of what is drawn.
constexpr int ChannelTolerance = 8;

/// What the surface draws, for a person to look at: lines (rasterised, the
/// float ones anti-aliased), rectangles and two lines of text, one at a point
/// and one aligned in a rectangle.
void DrawScene(IDrawSurface& surface)
{
    surface.SetFillColor(CColor{255, 255, 255});
    surface.FillRectangle(C2DRectangle(0, 0, 160, 64));
    surface.SetFillColor(CColor{200, 220, 255});
    surface.FillRectangle(C2DRectangle(4, 4, 72, 24));
    surface.SetPenColor(CColor{0, 0, 160});
    surface.DrawRectangle(C2DRectangle(4, 4, 72, 24));
    surface.SetPenColor(CColor{200, 0, 0});
    surface.DrawLine(C2DPoint(84, 4), C2DPoint(155, 27));
    surface.DrawLine(C2DPoint(84, 27), C2DPoint(155, 4));
    surface.SetPenColor(CColor{0, 128, 0});
    const C2DPoint zigzag[5] = {C2DPoint(84, 40), C2DPoint(100, 32), C2DPoint(116, 40), C2DPoint(132, 32),
                                C2DPoint(155, 40)};
    surface.DrawPolyline(zigzag, 5);
    surface.SetPenColor(CColor{0, 0, 200});
    const Core::C2DFloatPoint curve[5] = {Core::C2DFloatPoint(84.0f, 58.5f), Core::C2DFloatPoint(101.3f, 47.2f),
                                          Core::C2DFloatPoint(118.7f, 55.8f), Core::C2DFloatPoint(136.1f, 46.4f),
                                          Core::C2DFloatPoint(155.0f, 52.0f)};
    surface.DrawPolyline(curve, 5);

    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    surface.SetFont(&font);
    surface.SetPenColor(CColor{0, 0, 0});
    surface.DrawText("Low Cut", C2DPoint(10, 8));
    font.SetWeight(BoldFontWeight);
    font.SetUnderline(true);
    surface.SetFont(&font);
    surface.SetPenColor(CColor{120, 0, 120});
    surface.DrawTextInRect("Gain 3.5 dB", C2DRectangle(4, 40, 76, 20), CTextFormat(CTextFormat::SingleLine, 2, 2));
}

TEST(GoldenSurface, LinesRectanglesAndTextLookAsTheyDid)
{
    Testing::CCanvas canvas(160, 64);
    DrawScene(canvas.Surface());
    Tests::ExpectLooksLikeGolden(canvas.Bitmap(), "Common/Orvex/Graphics/Core/Golden/surface.png", ChannelTolerance);
}

} // namespace
} // namespace Orvex::Graphics
