#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

/// The real-time case: one instance of the plug-in module rendering the
/// host's blocks of range(0) stereo frames at range(1) Hz, set with the seven
/// sections and the limiter of the side-by-side comparison. Reports
/// nanoseconds per stereo frame and the share of the real-time budget the
/// instance takes, in percent of one core: the time a block takes over the
/// time it lasts.
void HostedBlocks(benchmark::State& state)
{
    const int blockFrames = static_cast<int>(state.range(0));
    const int sampleRate = static_cast<int>(state.range(1));
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = Orvex::Bench::CreateStereoInstance(state, sampleRate);
    if (!host || !Orvex::Bench::SetSevenSections(state, *host))
        return;

    std::vector<float> inputs[2];
    std::vector<float> outputs[2];
    for (int channel = 0; channel < 2; ++channel)
    {
        inputs[channel].resize(static_cast<size_t>(blockFrames));
        outputs[channel].resize(static_cast<size_t>(blockFrames));
        for (int i = 0; i < blockFrames; ++i)
        {
            const float t = static_cast<float>(i + 31 * channel);
            inputs[channel][static_cast<size_t>(i)] = 0.5f * std::sin(0.031f * t) + 0.3f * std::sin(0.7f * t);
        }
    }
    float* const inputPointers[2] = {inputs[0].data(), inputs[1].data()};
    float* const outputPointers[2] = {outputs[0].data(), outputs[1].data()};
    // Past the first second: the controls' edits are handed back, the
    // sections have faded in and the limiter has settled.
    for (int frames = 0; frames < sampleRate; frames += blockFrames)
        host->Render(inputPointers, outputPointers, blockFrames);

    for (auto _ : state)
    {
        host->Render(inputPointers, outputPointers, blockFrames);
        benchmark::ClobberMemory();
    }
    state.counters["per_frame"] = benchmark::Counter(
        blockFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Inverted, the rate of a hundredth of the block's duration is the time
    // spent per time played, in percent.
    state.counters["budget_pct"] =
        benchmark::Counter(static_cast<double>(blockFrames) / sampleRate / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(HostedBlocks)
    ->ArgNames({"block", "rate"})
    ->ArgsProduct({{32, 64, 256, 512, 2048}, {44100, 96000}});

} // namespace
