#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

#include "Support/PluginsFilters/ResponseCurvesScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Scene = Orvex::DataModel::GUIWidgets::Testing::CResponseCurvesScene;

/// Redraws of the equaliser's response picture (the golden picture of the
/// widget tests): a 540 × 264 curve graph of four response curves of the
/// equaliser at 44.1 kHz, sampled once per pixel column and anti-aliased,
/// over its grid, with a frequency and a gain ruler, into a 600 × 300 32-bit
/// bitmap; once whole, once without the rulers. Reports microseconds per
/// redraw and the share of one core that redraws at a 50 Hz refresh take
/// ("core_percent_at_50Hz").
template <bool WithRulers>
void ResponseCurvesRedraw(benchmark::State& state)
{
    Scene scene;
    Orvex::Graphics::CDIBBitmap bitmap(Orvex::Core::C2DSize(Scene::Width, Scene::Height), 32);
    const std::unique_ptr<Orvex::Graphics::IDrawSurface> surface(bitmap.CreateSurface(0));
    for (auto _ : state)
    {
        if (WithRulers)
            scene.Draw(*surface);
        else
            scene.DrawGraph(*surface);
        benchmark::ClobberMemory();
    }
    // CPU seconds per redraw × 50 redraws a second × 100 %: an inverted rate,
    // which the console report prints with a unit "s" it does not have.
    constexpr double RedrawsPerSecond = 50.0;
    state.counters["core_percent_at_50Hz"] =
        benchmark::Counter(1.0 / (RedrawsPerSecond * 100.0),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(ResponseCurvesRedraw, true)->Name("ResponseCurvesRedraw")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(ResponseCurvesRedraw, false)
    ->Name("ResponseCurvesRedrawWithoutRulers")
    ->Unit(benchmark::kMicrosecond);

} // namespace
