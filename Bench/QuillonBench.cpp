#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "PluginsFilters/Quillon.h"
#include "PluginsFilters/QuillonParams.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace PluginsFilters::QuillonParams;

constexpr double SampleRate = 44100.0;
constexpr int BlockSize = 512;

using CSettings = std::vector<float>;

CSettings Defaults(const PluginsFilters::CQuillon& quillon)
{
    const auto& params = quillon.GetInputParamsInfo();
    CSettings settings(static_cast<size_t>(params.GetCount()));
    for (int i = 0; i < params.GetCount(); ++i)
        settings[static_cast<size_t>(i)] = params.Get(i).GetDefault();
    return settings;
}

/// Both shelves and every band switched in with some gain, the limiter on.
CSettings EverySection(const PluginsFilters::CQuillon& quillon, float oversample)
{
    CSettings settings = Defaults(quillon);
    settings[Limiter] = 1.0f;
    settings[Oversample] = oversample;
    settings[LowActive] = 1.0f;
    settings[LowGain] = 4.0f;
    settings[HighActive] = 1.0f;
    settings[HighGain] = -3.0f;
    for (int band = 0; band < BandCount; ++band)
    {
        settings[static_cast<size_t>(BandParam(band, BandActive))] = 1.0f;
        settings[static_cast<size_t>(BandParam(band, BandGain))] = band % 2 == 0 ? 5.0f : -5.0f;
    }
    return settings;
}

/// A knob of every continuous parameter turned slowly: a few hertz, hundredths
/// of an octave, of a decibel and of a percent per block.
std::vector<float> SlowIncrements()
{
    std::vector<float> increments(static_cast<size_t>(Count), 0.0f);
    for (const int param : {NonLinear, CompDist})
        increments[static_cast<size_t>(param)] = 1e-4f;
    for (const int param : {Pre, LowGain, HighGain, Post})
        increments[static_cast<size_t>(param)] = 2e-5f;
    increments[LowFreq] = 0.01f;
    increments[HighFreq] = 0.5f;
    for (int band = 0; band < BandCount; ++band)
    {
        increments[static_cast<size_t>(BandParam(band, BandFreq))] = 0.05f;
        increments[static_cast<size_t>(BandParam(band, BandWidth))] = 1e-5f;
        increments[static_cast<size_t>(BandParam(band, BandGain))] = 2e-5f;
    }
    return increments;
}

/// Blocks of 512 frames of a busy mono signal through an equaliser at 44.1 kHz
/// set to `settings`; with `increments` every block ramps from the settings by
/// that much per frame, as a host passes a moving control. Reports
/// nanoseconds per frame.
void RunQuillon(benchmark::State& state, const CSettings& settings, const std::vector<float>* increments)
{
    PluginsFilters::CQuillon quillon;
    bool reset = true;
    quillon.Init(SampleRate, reset);
    const Orvex::Audio::DSP::CParamsValues values(Count, settings.data());
    quillon.SetInputParams(values);

    std::vector<float> input(BlockSize);
    for (int i = 0; i < BlockSize; ++i)
    {
        const float t = static_cast<float>(i);
        input[static_cast<size_t>(i)] = 0.6f * std::sin(0.031f * t) + 0.3f * std::sin(0.7f * t);
    }
    std::vector<float> output(BlockSize);
    Orvex::Audio::DSP::CAudioStream inputStream(input.data(), BlockSize, 1);
    Orvex::Audio::DSP::CAudioStream outputStream(output.data(), BlockSize, 1);
    Orvex::Audio::DSP::CAudioStreamToStreams inputs(&inputStream, false);
    Orvex::Audio::DSP::CAudioStreamToStreams outputs(&outputStream, false);

    Orvex::Audio::DSP::CDynamicParamsVariations ramp(2, Count);
    for (int i = 0; i < Count; ++i)
    {
        ramp.GetVariations()[0].SetValue(i, settings[static_cast<size_t>(i)]);
        ramp.GetVariations()[1].SetValue(i, increments != nullptr ? (*increments)[static_cast<size_t>(i)] : 0.0f);
    }
    const Orvex::Audio::DSP::CProcessContext context{&inputs, &outputs, BlockSize,
                                                     increments != nullptr ? &ramp : nullptr, 0};
    for (auto _ : state)
    {
        quillon.Process(context);
        benchmark::ClobberMemory();
    }
    state.counters["per_frame"] =
        benchmark::Counter(BlockSize, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void QuillonEverySection(benchmark::State& state)
{
    const PluginsFilters::CQuillon reference;
    RunQuillon(state, EverySection(reference, 0.0f), nullptr);
}
BENCHMARK(QuillonEverySection);

void QuillonEverySectionOversampled(benchmark::State& state)
{
    const PluginsFilters::CQuillon reference;
    RunQuillon(state, EverySection(reference, 1.0f), nullptr);
}
BENCHMARK(QuillonEverySectionOversampled);

/// Every section as above with the non-linear stage on, and every continuous
/// parameter ramping in every block.
void QuillonEveryParameterRamping(benchmark::State& state)
{
    const PluginsFilters::CQuillon reference;
    CSettings settings = EverySection(reference, 0.0f);
    settings[NonLinear] = 50.0f;
    const std::vector<float> increments = SlowIncrements();
    RunQuillon(state, settings, &increments);
}
BENCHMARK(QuillonEveryParameterRamping);

void QuillonFlat(benchmark::State& state)
{
    const PluginsFilters::CQuillon reference;
    RunQuillon(state, Defaults(reference), nullptr);
}
BENCHMARK(QuillonFlat);

} // namespace
