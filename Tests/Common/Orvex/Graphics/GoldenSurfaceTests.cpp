/*
 * Draws a fixed 160 by 64 scene through the draw surface interface and compares the result with a
 * stored golden PNG. The scene goes into a canvas whose bitmap memory is then wrapped as a cairo
 * surface, written to the temporary folder and compared byte by byte with the golden picture. The
 * drawing is saved before the golden file is opened, so a missing or outdated golden picture still
 * leaves something to look at.
 */
#include "Orvex/Graphics/Font.h"

#include "Common/Orvex/Graphics/Canvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
    // The white fill covers the whole canvas, which makes the scene opaque; the comparison relies
    // on that when it skips the fourth byte of a pixel.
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
    // Fractional coordinates in float points select the other DrawPolyline overload, so both are
    // covered.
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
    // The same font object is changed and then set again, so the second text is drawn bold and
    // underlined while the first is already on the canvas.
    font.SetWeight(BoldFontWeight);
    font.SetUnderline(true);
    surface.SetFont(&font);
    surface.SetPenColor(CColor{120, 0, 120});
    surface.DrawTextInRect("Gain 3.5 dB", C2DRectangle(4, 40, 76, 20), CTextFormat(CTextFormat::SingleLine, 2, 2));
}

struct SSurfaceDestroyer
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CSurfacePointer = std::unique_ptr<cairo_surface_t, SSurfaceDestroyer>;

// Wraps the bitmap's memory without copying it, so the bitmap must outlive the returned surface.
// Rows are taken as tightly packed, 4 bytes a pixel: 640 bytes for a width of 160.
CSurfacePointer SurfaceOf(IBitmap& bitmap)
{
    const Core::C2DSize size = bitmap.GetSize();
    return CSurfacePointer(cairo_image_surface_create_for_data(static_cast<unsigned char*>(bitmap.GetData()),
                                                               CAIRO_FORMAT_ARGB32, size.width, size.height,
                                                               4 * size.width));
}

TEST(GoldenSurface, LinesRectanglesAndTextLookAsTheyDid)
{
    Testing::CCanvas canvas(160, 64);
    DrawScene(canvas.Surface());
    const CSurfacePointer actual = SurfaceOf(canvas.Bitmap());
    const std::string actualPath = (std::filesystem::temp_directory_path() / "orvex_golden_surface.png").string();
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(actual.get(), actualPath.c_str()));

    const std::string goldenPath = std::string(ORVEX_GRAPHICS_GOLDEN_FOLDER) + "/surface.png";
    const CSurfacePointer golden(cairo_image_surface_create_from_png(goldenPath.c_str()));
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(golden.get())) << "no golden picture " << goldenPath;
    // cairo asks for a flush before the pixel memory of a surface is read directly.
    cairo_surface_flush(golden.get());
    ASSERT_EQ(160, cairo_image_surface_get_width(golden.get()));
    ASSERT_EQ(64, cairo_image_surface_get_height(golden.get()));

    // The scene is opaque: blue, green and red of every pixel are compared.
    int differing = 0;
    int largest = 0;
    const unsigned char* goldenData = cairo_image_surface_get_data(golden.get());
    const unsigned char* actualData = cairo_image_surface_get_data(actual.get());
    const int goldenStride = cairo_image_surface_get_stride(golden.get());
    // The golden rows are found by cairo's stride, the drawn ones by the packed 160-pixel rows
    // that SurfaceOf assumes.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 160; ++x)
            for (int channel = 0; channel < 3; ++channel)
            {
                const int difference = std::abs(goldenData[y * goldenStride + 4 * x + channel] -
                                                actualData[(y * 160 + x) * 4 + channel]);
                // The largest difference is kept even when it lies within the tolerance, so a
                // failure message tells how far off the worst channel is.
                largest = std::max(largest, difference);
                differing += difference > ChannelTolerance;
            }
    EXPECT_EQ(0, differing) << "largest difference " << largest << "; the drawing is in " << actualPath
                            << " (copy it over " << goldenPath << " only when the change is meant)";
}

} // namespace
} // namespace Orvex::Graphics
