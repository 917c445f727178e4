#include "PluginsFilters/HalfBandOversampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

/// Blocks of range(0) samples up to the doubled rate and back down with the
/// equaliser's design (3 stages per branch, gentle). Reports ns per sample at
/// the lower rate.
void HalfBandUpAndDown(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    PluginsFilters::CHalfBandOversampler oversampler(6);
    oversampler.SetDesign(3, false);
    std::vector<float> signal(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i)
        signal[static_cast<size_t>(i)] = 0.5f * std::sin(0.031f * static_cast<float>(i));
    std::vector<float> doubled(2 * signal.size());
    for (auto _ : state)
    {
        oversampler.Upsample(signal.data(), 1, samples, doubled.data());
        oversampler.Downsample(doubled.data(), samples, signal.data(), 1);
        benchmark::ClobberMemory();
    }
    // Seconds per sample, shown as e.g. "20ns".
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(HalfBandUpAndDown)->ArgName("block")->Arg(64)->Arg(512)->Arg(4096);

} // namespace
