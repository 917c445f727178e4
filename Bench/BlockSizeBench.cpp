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

/// What the host's two inputs carry.
enum class EMaterial
{
    /// Two independent noises: the side as busy as the mid.
    Stereo,
    /// The same noise in both: the side is exactly zero, as a mono track in a
    /// stereo insert (and every mono file through `zqhost process`) gives it.
    EqualChannels,
    /// Noise on the left, exact zeros on the right.
    LeftOnly,
    /// Exact zeros in both: the host's silent path.
    Silence
};

/// The input channels of `material`.
std::vector<float> MaterialChannel(EMaterial material, int channel)
{
    switch (material)
    {
    case EMaterial::Stereo:
        return Noise(channel == 0 ? 1 : 2);
    case EMaterial::EqualChannels:
        return Noise(1);
    case EMaterial::LeftOnly:
        return channel == 0 ? Noise(1) : std::vector<float>(NoiseFrames, 0.0f);
    case EMaterial::Silence:
        break;
    }
    return std::vector<float>(NoiseFrames, 0.0f);
}

/// One instance of the plug-in module rendering the host's blocks of
/// `blockFrames` stereo frames of `material` at `sampleRate` Hz, set with the
/// seven sections and the limiter of the side-by-side comparison. Reports
/// nanoseconds per stereo frame and the share of the real-time budget the
/// instance takes, in percent of one core: the time a block takes over the
/// time it lasts.
void RunHostedBlocks(benchmark::State& state, int blockFrames, int sampleRate, EMaterial material)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = Orvex::Bench::CreateStereoInstance(state, sampleRate);
    if (!host || !Orvex::Bench::SetSevenSections(state, *host))
        return;

    const std::vector<float> inputs[2] = {MaterialChannel(material, 0), MaterialChannel(material, 1)};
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
    RunHostedBlocks(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), EMaterial::Stereo);
}
BENCHMARK(HostedBlocks)->ArgNames({"block", "rate"})->ArgsProduct({{32, 64, 256, 512, 2048}, {44100, 96000}});

/// Each material in blocks of range(0) frames at 44.1 kHz: none may cost
/// more than independent stereo. Blocks under 32 frames run the sections
/// one after the other, longer ones in passes.
void HostedMaterial(benchmark::State& state, EMaterial material)
{
    RunHostedBlocks(state, static_cast<int>(state.range(0)), 44100, material);
}
/// The block sizes of each material.
void MaterialBlocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("block")->Arg(16)->Arg(32)->Arg(512);
}
BENCHMARK_CAPTURE(HostedMaterial, stereo, EMaterial::Stereo)->Apply(MaterialBlocks);
BENCHMARK_CAPTURE(HostedMaterial, equal_channels, EMaterial::EqualChannels)->Apply(MaterialBlocks);
BENCHMARK_CAPTURE(HostedMaterial, left_only, EMaterial::LeftOnly)->Apply(MaterialBlocks);
BENCHMARK_CAPTURE(HostedMaterial, silence, EMaterial::Silence)->Apply(MaterialBlocks);

} // namespace
