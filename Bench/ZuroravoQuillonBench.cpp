#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "FilterBench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace PluginsFilters::QuillonParams;
using PluginsFilters::CZuroravoQuillon;

constexpr double SampleRate = 44100.0;

using CSettings = std::vector<float>;

CSettings Defaults(const CZuroravoQuillon& product)
{
    const auto& params = product.GetInputParamsInfo();
    CSettings settings(static_cast<size_t>(params.GetCount()));
    for (int i = 0; i < params.GetCount(); ++i)
        settings[static_cast<size_t>(i)] = params.Get(i).GetDefault();
    return settings;
}

void Set(CSettings& settings, int param, float value)
{
    settings[static_cast<size_t>(param)] = value;
}

/// Both shelves and every band switched in with some gain on the mid and on
/// the side, the limiter on, a centre off the middle.
CSettings EverySection(const CZuroravoQuillon& product, float oversample)
{
    CSettings settings = Defaults(product);
    Set(settings, CZuroravoQuillon::CenterParam, 20.0f);
    Set(settings, CZuroravoQuillon::ChannelParam(0, Limiter), 1.0f);
    Set(settings, CZuroravoQuillon::ChannelParam(0, Oversample), oversample);
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto at = [channel](int param) { return CZuroravoQuillon::ChannelParam(channel, param); };
        Set(settings, at(LowActive), 1.0f);
        Set(settings, at(LowGain), 4.0f);
        Set(settings, at(HighActive), 1.0f);
        Set(settings, at(HighGain), -3.0f);
        for (int band = 0; band < BandCount; ++band)
        {
            Set(settings, at(BandParam(band, BandActive)), 1.0f);
            Set(settings, at(BandParam(band, BandGain)), (band + channel) % 2 == 0 ? 5.0f : -5.0f);
        }
    }
    return settings;
}

/// Every continuous parameter, "Center" included, moving by a millionth of
/// its range per frame: a slowly turned knob on each.
std::vector<float> SlowIncrements(const CZuroravoQuillon& product)
{
    const auto& params = product.GetInputParamsInfo();
    std::vector<float> increments(static_cast<size_t>(params.GetCount()), 0.0f);
    for (int i = 0; i < params.GetCount(); ++i)
        if (params.Get(i).GetType() == Orvex::DataModel::Objects::IConstParamInfo::Continuous)
            increments[static_cast<size_t>(i)] = 1e-6f * (params.Get(i).GetMax() - params.Get(i).GetMin());
    return increments;
}

/// Blocks of `blockSize` stereo frames of a busy signal through the product
/// at 44.1 kHz set to `settings`; with `increments` every block ramps from the
/// settings by that much per frame, as a host passes moving controls. Reports
/// nanoseconds per stereo frame.
void RunProduct(benchmark::State& state, int blockSize, const CSettings& settings,
                const std::vector<float>* increments)
{
    CZuroravoQuillon product;
    bool reset = true;
    product.Init(SampleRate, reset);
    const int count = static_cast<int>(settings.size());
    const Orvex::Audio::DSP::CParamsValues values(count, settings.data());
    product.SetInputParams(values);

    std::vector<float> left(static_cast<size_t>(blockSize));
    std::vector<float> right(static_cast<size_t>(blockSize));
    for (int i = 0; i < blockSize; ++i)
    {
        const float t = static_cast<float>(i);
        left[static_cast<size_t>(i)] = 0.6f * std::sin(0.031f * t) + 0.3f * std::sin(0.7f * t);
        right[static_cast<size_t>(i)] = 0.5f * std::sin(0.043f * t) - 0.3f * std::sin(0.5f * t);
    }
    std::vector<float> outLeft(static_cast<size_t>(blockSize));
    std::vector<float> outRight(static_cast<size_t>(blockSize));
    Orvex::Audio::DSP::CAudioStream inputStreams[2];
    inputStreams[0].SetBuffer(left.data(), blockSize, 1);
    inputStreams[1].SetBuffer(right.data(), blockSize, 1);
    Orvex::Audio::DSP::CAudioStream outputStreams[2];
    outputStreams[0].SetBuffer(outLeft.data(), blockSize, 1);
    outputStreams[1].SetBuffer(outRight.data(), blockSize, 1);
    Orvex::Audio::DSP::CAudioStreams inputs(2, inputStreams, false);
    Orvex::Audio::DSP::CAudioStreams outputs(2, outputStreams, false);

    Orvex::Audio::DSP::CDynamicParamsVariations ramp(2, count);
    for (int i = 0; i < count; ++i)
    {
        ramp.GetVariations()[0].SetValue(i, settings[static_cast<size_t>(i)]);
        ramp.GetVariations()[1].SetValue(i, increments != nullptr ? (*increments)[static_cast<size_t>(i)] : 0.0f);
    }
    const Orvex::Audio::DSP::CProcessContext context{&inputs, &outputs, blockSize,
                                                     increments != nullptr ? &ramp : nullptr, 0};
    // Past the first blocks, in which the buffers grow and the sections fade in.
    for (int warmUp = 0; warmUp < 16; ++warmUp)
        product.Process(context);
    for (auto _ : state)
    {
        product.Process(context);
        benchmark::ClobberMemory();
    }
    state.counters["per_frame"] =
        benchmark::Counter(blockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Argument: the block size in frames.
void ZuroravoEverySection(benchmark::State& state)
{
    const CZuroravoQuillon reference;
    RunProduct(state, static_cast<int>(state.range(0)), EverySection(reference, 0.0f), nullptr);
}
BENCHMARK(ZuroravoEverySection)->ArgName("block")->Arg(32)->Arg(64)->Arg(256)->Arg(512)->Arg(2048);

void ZuroravoEverySectionOversampled(benchmark::State& state)
{
    const CZuroravoQuillon reference;
    RunProduct(state, 512, EverySection(reference, 1.0f), nullptr);
}
BENCHMARK(ZuroravoEverySectionOversampled);

/// Every section as above with the non-linear stage on too ("Non Linear" 50,
/// one setting for the mid and the side), without ramps: the work of the
/// ramping case below at steady settings, so that the cost of the ramps alone
/// shows. Argument: the block size in frames.
void ZuroravoEverySectionNonLinear(benchmark::State& state)
{
    const CZuroravoQuillon reference;
    CSettings settings = EverySection(reference, 0.0f);
    Set(settings, CZuroravoQuillon::ChannelParam(0, NonLinear), 50.0f);
    RunProduct(state, static_cast<int>(state.range(0)), settings, nullptr);
}
BENCHMARK(ZuroravoEverySectionNonLinear)->ArgName("block")->Arg(32)->Arg(512);

/// Every section as above with the non-linear stage on, and every continuous
/// parameter ramping in every block. Argument: the block size in frames.
void ZuroravoEveryParameterRamping(benchmark::State& state)
{
    const CZuroravoQuillon reference;
    CSettings settings = EverySection(reference, 0.0f);
    Set(settings, CZuroravoQuillon::ChannelParam(0, NonLinear), 50.0f);
    const std::vector<float> increments = SlowIncrements(reference);
    RunProduct(state, static_cast<int>(state.range(0)), settings, &increments);
}
BENCHMARK(ZuroravoEveryParameterRamping)->ArgName("block")->Arg(32)->Arg(512);

void ZuroravoFlat(benchmark::State& state)
{
    const CZuroravoQuillon reference;
    RunProduct(state, 512, Defaults(reference), nullptr);
}
BENCHMARK(ZuroravoFlat);

/// One second of the busy signal, then ten seconds of silence, in blocks of
/// 512 frames through `Process` (the silent path, which skips the stages once
/// their tails end, is not taken), with every section, the non-linear stage
/// and the limiter in; argument "oversample" 0 or 1. Reports the mean time of
/// one block in each second of silence ("s0" to "s9", ns): a stage left
/// running on subnormal numbers shows as seconds that stay slow.
void ZuroravoDenormalSoak(benchmark::State& state)
{
    constexpr int Block = 512;
    constexpr int Seconds = 10;
    constexpr int BlocksPerSecond = static_cast<int>(SampleRate) / Block;
    const CZuroravoQuillon reference;
    CSettings settings = EverySection(reference, static_cast<float>(state.range(0)));
    Set(settings, CZuroravoQuillon::ChannelParam(0, NonLinear), 50.0f);
    const Orvex::Audio::DSP::CParamsValues values(static_cast<int>(settings.size()), settings.data());

    Orvex::Bench::CFilterBuffers signal(2, Block);
    std::vector<float> silence(Block, 0.0f);
    Orvex::Audio::DSP::CAudioStream silentStreams[2];
    silentStreams[0].SetBuffer(silence.data(), Block, 1);
    silentStreams[1].SetBuffer(silence.data(), Block, 1);
    Orvex::Audio::DSP::CAudioStreams silentInputs(2, silentStreams, false);
    Orvex::Bench::CFilterBuffers output(2, Block);
    const Orvex::Audio::DSP::CProcessContext signalContext{&signal.Streams(), &output.Streams(), Block, nullptr, 0};
    const Orvex::Audio::DSP::CProcessContext silentContext{&silentInputs, &output.Streams(), Block, nullptr, 0};

    Orvex::Bench::CSecondsTimer timer(Seconds);
    for (auto _ : state)
    {
        state.PauseTiming();
        CZuroravoQuillon product;
        bool reset = true;
        product.Init(SampleRate, reset);
        product.SetInputParams(values);
        for (int block = 0; block < BlocksPerSecond; ++block)
            product.Process(signalContext);
        state.ResumeTiming();
        timer.Run(BlocksPerSecond, [&product, &silentContext] { product.Process(silentContext); });
        benchmark::DoNotOptimize(output.Samples(0)[Block - 1]);
    }
    timer.Report(state);
}
BENCHMARK(ZuroravoDenormalSoak)->ArgName("oversample")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
