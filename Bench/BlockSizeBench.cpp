#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

/// Frames of input the blocks walk through: long enough that no block size
/// repeats one stretch of noise often enough for the branch predictors to
/// learn it, as they would not on real material.
constexpr int NoiseFrames = 1 << 16;

/// White noise at -12 dB full scale from a fixed linear congruential
/// sequence: the cost of the limiter, the meters and the sections' handling
/// of tiny values depends on the signal, and a pure tone flatters them.
std::vector<float> Noise(std::uint32_t seed)
{
    std::vector<float> samples(NoiseFrames);
    for (float& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.25f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}

/// One instance of the plug-in module rendering the host's blocks of
/// `blockFrames` stereo frames at `sampleRate` Hz, set with the seven sections
/// and the limiter of the side-by-side comparison; with `mono` both channels
/// carry the same noise, so that the side is silent. Reports nanoseconds per
/// stereo frame and the share of the real-time budget the instance takes, in
/// percent of one core: the time a block takes over the time it lasts.
void RunHostedBlocks(benchmark::State& state, int blockFrames, int sampleRate, bool mono)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = Orvex::Bench::CreateStereoInstance(state, sampleRate);
    if (!host || !Orvex::Bench::SetSevenSections(state, *host))
        return;

    const std::vector<float> inputs[2] = {Noise(1), Noise(mono ? 1 : 2)};
    std::vector<float> outputs[2] = {std::vector<float>(static_cast<size_t>(blockFrames)),
                                     std::vector<float>(static_cast<size_t>(blockFrames))};
    float* const outputPointers[2] = {outputs[0].data(), outputs[1].data()};
    int position = 0;
    const auto renderNextBlock = [&] {
        if (position + blockFrames > NoiseFrames)
            position = 0;
        float* const inputPointers[2] = {const_cast<float*>(inputs[0].data()) + position,
                                         const_cast<float*>(inputs[1].data()) + position};
        host->Render(inputPointers, outputPointers, blockFrames);
        position += blockFrames;
    };
    // Past the first second: the controls' edits are handed back, the
    // sections have faded in and the limiter has settled.
    for (int frames = 0; frames < sampleRate; frames += blockFrames)
        renderNextBlock();

    for (auto _ : state)
    {
        renderNextBlock();
        benchmark::ClobberMemory();
    }
    state.counters["per_frame"] =
        benchmark::Counter(blockFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Inverted, the rate of a hundredth of the block's duration is the time
    // spent per time played, in percent.
    state.counters["budget_pct"] =
        benchmark::Counter(static_cast<double>(blockFrames) / sampleRate / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
/// The real-time case: blocks of range(0) frames at range(1) Hz.
void HostedBlocks(benchmark::State& state)
{
    RunHostedBlocks(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
}
BENCHMARK(HostedBlocks)->ArgNames({"block", "rate"})->ArgsProduct({{32, 64, 256, 512, 2048}, {44100, 96000}});

/// Mono material in a stereo track, the host's default block at 44.1 kHz.
void HostedMonoBlocks(benchmark::State& state)
{
    RunHostedBlocks(state, 512, 44100, true);
}
BENCHMARK(HostedMonoBlocks);

} // namespace
