// Strokes rasterised into a software surface's memory against fills drawn by
// its context, under the alpha a view is drawn with.
#include "Platform/Drawing/Context.h"

#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Testing::CCanvas;
using Testing::White;

/// A canvas with a 10 × 10 background of `background` at full opacity, then
/// the context's alpha set to `alpha`, as the display pass sets it for a view.
struct SFadedCanvas
{
    SFadedCanvas(int depthCode, const CColor* background, double alpha) : canvas(10, 10, depthCode)
    {
        if (background != nullptr)
        {
            canvas.Surface().SetFillColor(*background);
            canvas.Surface().FillRectangle(C2DRectangle(0, 0, 10, 10));
        }
        canvas.Surface().GetNativeContext()->SetAlpha(alpha);
        canvas.Surface().SetPenColor(White);
        canvas.Surface().SetFillColor(White);
    }
    CCanvas canvas;
};

TEST(StrokeOpacity, LinesAndPointsFadeExactlyAsFills)
{
    // White on a cleared 32-bit canvas: premultiplied words.
    struct SAlpha
    {
        double alpha;
        std::uint32_t word;
    };
    for (const SAlpha& a : {SAlpha{1.0, 0xFFFFFFFFu}, SAlpha{0.5, 0x80808080u}, SAlpha{0.0, 0u}})
    {
        SFadedCanvas faded(32, nullptr, a.alpha);
        IDrawSurface& surface = faded.canvas.Surface();
        surface.FillRectangle(C2DRectangle(0, 0, 10, 1));
        surface.DrawLine(C2DPoint(0, 2), C2DPoint(9, 2));
        surface.DrawPoint(C2DPoint(4, 4));
        const C2DPoint points[] = {C2DPoint(6, 4), C2DPoint(8, 4)};
        surface.DrawPoints(points, 2);
        // Its corners are drawn twice, one line each, and fade twice.
        surface.DrawRectangle(C2DRectangle(1, 6, 3, 3));
        // On a whole row the anti-aliased line's inner pixels take the pen.
        surface.DrawLine(C2DFloatPoint(0.0f, 9.0f), C2DFloatPoint(9.0f, 9.0f));
        for (const C2DPoint p : {C2DPoint(5, 0), C2DPoint(0, 2), C2DPoint(9, 2), C2DPoint(4, 4), C2DPoint(6, 4),
                                 C2DPoint(8, 4), C2DPoint(2, 6), C2DPoint(3, 7), C2DPoint(5, 9)})
            EXPECT_EQ(a.word, faded.canvas.Word(p.x, p.y)) << a.alpha << " at " << p.x << ", " << p.y;
        EXPECT_EQ(0u, faded.canvas.Word(2, 7)) << a.alpha;
        EXPECT_EQ(0u, faded.canvas.Word(5, 4)) << a.alpha;
    }
}

TEST(StrokeOpacity, StrokesOverAPictureMatchAFillInEveryFormat)
{
    const CColor background{30, 90, 200};
    // The context fills x555 memory through an 8-bit copy and cuts the result
    // back to 5 bits; the rasteriser composites the 5-bit values themselves,
    // which may land one 5-bit level (8 as read back) apart.
    struct SDepth
    {
        int depthCode;
        const char* name;
        int tolerance;
    };
    for (const SDepth& depth :
         {SDepth{8, "grey", 0}, SDepth{16, "x555", 8}, SDepth{24, "rgb", 0}, SDepth{32, "argb", 0}})
    {
        for (const double alpha : {0.0, 0.25, 0.5, 0.75, 1.0})
        {
            SFadedCanvas faded(depth.depthCode, &background, alpha);
            IDrawSurface& surface = faded.canvas.Surface();
            surface.FillRectangle(C2DRectangle(0, 0, 10, 1));
            surface.DrawLine(C2DPoint(0, 3), C2DPoint(9, 3));
            surface.DrawPoint(C2DPoint(2, 5));
            const std::string where = std::string(depth.name) + " at alpha " + std::to_string(alpha);
            const CColor filled = faded.canvas.At(4, 0);
            for (const CColor stroked : {faded.canvas.At(4, 3), faded.canvas.At(2, 5)})
            {
                EXPECT_NEAR(filled.red, stroked.red, depth.tolerance) << where;
                EXPECT_NEAR(filled.green, stroked.green, depth.tolerance) << where;
                EXPECT_NEAR(filled.blue, stroked.blue, depth.tolerance) << where;
            }
        }
    }
}

/// The words of a cleared 32-bit canvas after an anti-aliased line half way
/// between rows 2 and 3 and a point half way between columns 5 and 6, drawn
/// at `alpha`.
std::vector<std::uint32_t> AntialiasedWords(double alpha)
{
    SFadedCanvas faded(32, nullptr, alpha);
    faded.canvas.Surface().DrawLine(C2DFloatPoint(0.0f, 2.5f), C2DFloatPoint(9.0f, 2.5f));
    faded.canvas.Surface().DrawPoint(C2DFloatPoint(5.5f, 6.0f));
    std::vector<std::uint32_t> words;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            words.push_back(faded.canvas.Word(x, y));
    return words;
}

TEST(StrokeOpacity, AntialiasedEdgesFadeWithTheAlpha)
{
    // The line weighs 128 on row 2 and 127 on row 3, the point 127 on each of
    // its two pixels. Opaque, a weight blends towards the pen and makes the
    // pixel opaque; at alpha 0.5 it is halved into a premultiplied word.
    const auto at = [](const std::vector<std::uint32_t>& words, int x, int y) { return words[y * 10 + x]; };
    const std::vector<std::uint32_t> full = AntialiasedWords(1.0);
    EXPECT_EQ(0xFF7F7F7Fu, at(full, 4, 2));
    EXPECT_EQ(0xFF000000u, at(full, 5, 7));
    const std::vector<std::uint32_t> half = AntialiasedWords(0.5);
    for (const C2DPoint p : {C2DPoint(4, 2), C2DPoint(4, 3), C2DPoint(5, 6), C2DPoint(6, 6)})
        EXPECT_EQ(0x40404040u, at(half, p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_EQ(0u, at(half, 5, 7));
    EXPECT_EQ(std::vector<std::uint32_t>(100, 0u), AntialiasedWords(0.0));
}

} // namespace
} // namespace Orvex::Graphics
