/*
 * Times drawing a tree of light widgets into an in-memory bitmap, once in full and once limited to
 * a single knob's rectangle. Both benchmarks build the same panel before their timed loop, so its
 * construction is not counted, then draw it through its recursive graphics onto the bitmap's
 * surface. They differ only in the region handed to Draw, so the gap between their times is what
 * the region saves.
 */
#include "Orvex/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using Orvex::Graphics::CColor;
using Orvex::Graphics::CColorDrawer;
using Orvex::GUI::LightWidgets::CGraphicsLightWidget;

constexpr int Columns = 20;
constexpr int Rows = 10;
constexpr int KnobSide = 40;
constexpr int Spacing = 2;

/// A knob panel: a background with 20 × 10 knobs of 40 × 40 pixels, drawn
/// on a 32-bit bitmap of the panel's size.
struct SKnobPanel
{
    SKnobPanel()
        : panel(new CColorDrawer(CColor{40, 40, 48}, true), true),
          bitmap(C2DSize(Columns * (KnobSide + Spacing), Rows * (KnobSide + Spacing)), 32),
          surface(bitmap.CreateSurface(0))
    {
        panel.SetSize(bitmap.GetSize());
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
            {
                // Runs from 60 to 60 + 90 + 19 = 169, so the cast loses nothing; a larger grid
                // must keep the sum within 255.
                const unsigned char shade = static_cast<unsigned char>(60 + row * 10 + column);
                auto* knob = new CGraphicsLightWidget(new CColorDrawer(CColor{shade, 120, 200}, true), true);
                knob->SetSize(C2DSize(KnobSide, KnobSide));
                knob->SetPosition(C2DPoint(column * (KnobSide + Spacing), row * (KnobSide + Spacing)));
                panel.AddChild(*knob, true);
            }
    }

    CGraphicsLightWidget panel;
    // Must stay declared before the surface: members are initialised in declaration order, and the
    // surface is created from this bitmap.
    Orvex::Graphics::CDIBBitmap bitmap;
    std::unique_ptr<Orvex::Graphics::IDrawSurface> surface;
};

/// The whole panel with its 200 knobs redrawn.
void RedrawFullPanel(benchmark::State& state)
{
    SKnobPanel bench;
    for (auto _ : state)
    {
        bench.panel.GetRecursiveGraphics().Draw(*bench.surface, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RedrawFullPanel)->Unit(benchmark::kMicrosecond);

/// One knob invalid: the panel redrawn with the knob's rectangle as region.
void RedrawOneKnob(benchmark::State& state)
{
    SKnobPanel bench;
    // Follows the constructor's placement, with a step of 40 + 2 = 42: column 7 and row 4 give the
    // corner (294, 168), so the rectangle covers that knob and none of the spacing.
    const Orvex::Graphics::CSimple2DRegion region(
        C2DRectangle(7 * (KnobSide + Spacing), 4 * (KnobSide + Spacing), KnobSide, KnobSide));
    for (auto _ : state)
    {
        bench.panel.GetRecursiveGraphics().Draw(*bench.surface, &region);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RedrawOneKnob)->Unit(benchmark::kMicrosecond);

} // namespace
