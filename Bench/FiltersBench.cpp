#include "FilterBench.h"

#include "Orvex/Audio/DSP/Algorithm/BiquadCascade.h"
#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/BiquadSection.h"
#include "Orvex/Audio/DSP/Filters/Gain.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include <array>
#include <vector>

using namespace Orvex::Audio::DSP;
using namespace Orvex::Audio::DSP::Filters;
using Orvex::Bench::CFilterBuffers;
using Orvex::Bench::CountSamples;
using Orvex::Bench::FilterBlocks;
using Orvex::Bench::RunFilterBlocks;

namespace {

constexpr double SampleRate = 48000.0;

// The parameter increments of the ramping runs: a knob turned slowly, a few
// hertz, hundredths of an octave and decibels per block of a few hundred
// samples.
void Gain(benchmark::State& state)
{
    CGain filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {-6.0f}, {1e-4f});
}
BENCHMARK(Gain)->Apply(FilterBlocks);

void HighPass(benchmark::State& state)
{
    CHighPassFilter filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {80.0f}, {0.01f});
}
BENCHMARK(HighPass)->Apply(FilterBlocks);

void LowPass(benchmark::State& state)
{
    CLowPassFilter filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {12000.0f}, {0.01f});
}
BENCHMARK(LowPass)->Apply(FilterBlocks);

void HighShelf(benchmark::State& state)
{
    CHighShelfFilter filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {8000.0f, 3.0f}, {0.01f, 1e-4f});
}
BENCHMARK(HighShelf)->Apply(FilterBlocks);

void LowShelf(benchmark::State& state)
{
    CLowShelfFilter filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {120.0f, -4.0f}, {0.01f, 1e-4f});
}
BENCHMARK(LowShelf)->Apply(FilterBlocks);

void Peak(benchmark::State& state)
{
    CPeakFilter filter;
    RunFilterBlocks(state, filter, 1, SampleRate, {1000.0f, 1.0f, 6.0f}, {0.01f, 1e-5f, 1e-4f});
}
BENCHMARK(Peak)->Apply(FilterBlocks);

/// The yardstick for a steady biquad: the textbook direct form I loop in
/// double precision over the same float block, without subnormal handling,
/// with the peak filter's coefficients.
void PlainDirectFormLoop(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    CFilterBuffers input(1, samples);
    CFilterBuffers output(1, samples);
    const float* in = input.Samples(0);
    float* out = output.Samples(0);
    const Algorithm::SBiquadCoefficients k =
        Algorithm::BiquadDesign::Peak(2.0 * 3.141592653589793 * 1000.0 / SampleRate, 0.5, 1.4125375);
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < samples; ++i)
        {
            const double x = in[i];
            const double y = k.b0 * x + k.b1 * x1 + k.b2 * x2 + k.c1 * y1 + k.c2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            out[i] = static_cast<float>(y);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel("steady");
    CountSamples(state, samples, 1);
}
BENCHMARK(PlainDirectFormLoop)->ArgNames({"block"})->Arg(64)->Arg(512)->Arg(4096);

/// An impulse, then 10 s of silence through filters tuned low, where a decay
/// lasts longest, in blocks of 512 samples through `Process` (the silent path,
/// which skips the section, is not taken), timed second by second.
template <class F>
void DenormalSoak(benchmark::State& state, const std::vector<float>& params)
{
    constexpr int Block = 512;
    constexpr int Seconds = 10;
    constexpr int BlocksPerSecond = static_cast<int>(SampleRate) / Block;
    std::vector<float> impulse(Block, 0.0f);
    impulse[0] = 1.0f;
    std::vector<float> silence(Block, 0.0f);
    std::vector<float> output(Block, 0.0f);
    CAudioStream impulseStream(impulse.data(), Block, 1);
    CAudioStream silenceStream(silence.data(), Block, 1);
    CAudioStream outputStream(output.data(), Block, 1);
    CAudioStreams impulseInput(1, &impulseStream, false);
    CAudioStreams silentInput(1, &silenceStream, false);
    CAudioStreams outputs(1, &outputStream, false);
    const CParamsValues values(static_cast<int>(params.size()), params.data());

    Orvex::Bench::CSecondsTimer timer(Seconds);
    for (auto _ : state)
    {
        state.PauseTiming();
        F filter;
        bool reset = true;
        filter.Init(SampleRate, reset);
        filter.SetInputParams(values);
        filter.Process(CProcessContext{&impulseInput, &outputs, Block, nullptr, 0});
        state.ResumeTiming();
        const CProcessContext context{&silentInput, &outputs, Block, nullptr, 0};
        timer.Run(BlocksPerSecond, [&filter, &context] { filter.Process(context); });
        benchmark::DoNotOptimize(output[Block - 1]);
    }
    timer.Report(state);
}

void LowPassDenormalSoak(benchmark::State& state)
{
    DenormalSoak<CLowPassFilter>(state, {20.0f});
}
BENCHMARK(LowPassDenormalSoak)->Unit(benchmark::kMillisecond);

void LowShelfDenormalSoak(benchmark::State& state)
{
    DenormalSoak<CLowShelfFilter>(state, {10.0f, 40.0f});
}
BENCHMARK(LowShelfDenormalSoak)->Unit(benchmark::kMillisecond);

/// A resonance at 30 Hz that rings for about 5 s before it falls below the
/// smallest normal float.
void PeakDenormalSoak(benchmark::State& state)
{
    DenormalSoak<CPeakFilter>(state, {30.0f, 0.6f, 20.0f});
}
BENCHMARK(PeakDenormalSoak)->Unit(benchmark::kMillisecond);

/// The equaliser's steady chain: a low shelf, five peaks and a high shelf on
/// two channels (mid and side) over a block. "one_by_one" runs each section
/// over the whole block in turn, both channels side by side; "cascade" runs
/// all of them in one pass. Reports nanoseconds per sample and channel.
void SevenSections(benchmark::State& state, bool cascade)
{
    constexpr int Stages = 7;
    const int samples = static_cast<int>(state.range(0));
    CFilterBuffers input(2, samples);
    CFilterBuffers output(2, samples);
    std::array<Algorithm::CBiquadSection, Stages> first;
    std::array<Algorithm::CBiquadSection, Stages> second;
    Algorithm::CBiquadCascade stages;
    constexpr double Radians = 2.0 * 3.141592653589793 / SampleRate;
    for (size_t s = 0; s < Stages; ++s)
    {
        const double w = Radians * (80.0 * static_cast<double>(s * s + 1));
        const Algorithm::SBiquadCoefficients k =
            s == 0 ? Algorithm::BiquadDesign::LowShelf(w, 1.12f)
                   : (s + 1 == Stages ? Algorithm::BiquadDesign::HighShelf(w, 0.92f)
                                      : Algorithm::BiquadDesign::Peak(w, 0.5, s % 2 == 0 ? 1.33 : 0.75));
        first[s].SetCoefficients(k);
        second[s].SetCoefficients(k);
        stages.Add(first[s], second[s]);
    }
    const SFirstChannel a{input.Samples(0), 1, output.Samples(0), 1};
    const SFirstChannel b{input.Samples(1), 1, output.Samples(1), 1};
    const SFirstChannel inPlaceA{a.out, 1, a.out, 1};
    const SFirstChannel inPlaceB{b.out, 1, b.out, 1};
    for (auto _ : state)
    {
        if (cascade)
        {
            stages.Process(a, b, samples);
        }
        else
        {
            for (size_t s = 0; s < Stages; ++s)
                Algorithm::CBiquadSection::ProcessPair(first[s], s == 0 ? a : inPlaceA, second[s],
                                                       s == 0 ? b : inPlaceB, samples);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(cascade ? "cascade" : "one_by_one");
    CountSamples(state, samples, 2);
}

void SevenSectionsOneByOne(benchmark::State& state)
{
    SevenSections(state, false);
}
BENCHMARK(SevenSectionsOneByOne)->ArgNames({"block"})->Arg(32)->Arg(512);

void SevenSectionsInCascade(benchmark::State& state)
{
    SevenSections(state, true);
}
BENCHMARK(SevenSectionsInCascade)->ArgNames({"block"})->Arg(32)->Arg(512);

} // namespace
