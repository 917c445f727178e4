#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"
#include "Orvex/Audio/DSP/Filters/FastCompressor.h"
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using namespace Orvex::Audio::DSP::Filters;

namespace {

constexpr double SampleRate = 44100.0;

/// Host-like buffers: `channels` channels of `samples` samples of a signal that
/// keeps the dynamics filters working (peaks above full scale, quiet parts).
class CBuffers
{
public:
    CBuffers(int channels, int samples)
        : m_Samples(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(samples))),
          m_Streams(new CAudioStream[static_cast<size_t>(channels)]), m_Vector(channels, m_Streams.get(), false)
    {
        for (int c = 0; c < channels; ++c)
        {
            std::vector<float>& channel = m_Samples[static_cast<size_t>(c)];
            for (int i = 0; i < samples; ++i)
                channel[static_cast<size_t>(i)] =
                    1.5f * std::sin(0.031f * static_cast<float>(i + 17 * c)) * (i % 300 < 150 ? 1.0f : 0.1f);
            m_Streams[c].SetBuffer(channel.data(), samples, 1);
        }
    }

    CAudioStreams& Streams() { return m_Vector; }

private:
    std::vector<std::vector<float>> m_Samples;
    std::unique_ptr<CAudioStream[]> m_Streams;
    CAudioStreams m_Vector;
};

/// The variations of one block: `start` as order 0, and with `ramping` a small
/// per-sample increment of every parameter as order 1 (the host's pattern while
/// a control moves).
CDynamicParamsVariations MakeVariations(const std::vector<float>& start, bool ramping)
{
    const int count = static_cast<int>(start.size());
    CDynamicParamsVariations variations(ramping ? 2 : 1, count);
    for (int i = 0; i < count; ++i)
    {
        variations.GetVariations()[0].SetValue(i, start[static_cast<size_t>(i)]);
        if (ramping)
            variations.GetVariations()[1].SetValue(i, 1e-6f);
    }
    return variations;
}

/// Blocks of range(0) samples through `filter` with `channels` channels; with
/// range(1) = 1 every block carries a ramp of every parameter, with 0 none.
/// Reports ns per sample and channel.
void RunFilter(benchmark::State& state, IFilter& filter, int channels, const std::vector<float>& params)
{
    const int samples = static_cast<int>(state.range(0));
    const bool ramping = state.range(1) != 0;
    bool reset = true;
    filter.Init(SampleRate, reset);
    const CParamsValues values(static_cast<int>(params.size()), params.data());
    filter.SetInputParams(values);
    CBuffers input(channels, samples);
    CBuffers output(channels, samples);
    const CDynamicParamsVariations variations = MakeVariations(params, true);
    const CProcessContext context{&input.Streams(), &output.Streams(), samples, ramping ? &variations : nullptr, 0};
    for (auto _ : state)
    {
        filter.Process(context);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ramping ? "ramping" : "steady");
    // Seconds per sample and channel, shown as e.g. "7.5ns".
    state.counters["per_sample_channel"] =
        benchmark::Counter(static_cast<double>(samples) * channels,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Blocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"block", "ramp"});
    for (int ramp : {0, 1})
        for (int block : {64, 512, 4096})
            benchmark->Args({block, ramp});
}

void BrickwallLimiter(benchmark::State& state)
{
    CBrickwallLimiter limiter(1);
    RunFilter(state, limiter, 1, {0.5f, 3.0f});
}
BENCHMARK(BrickwallLimiter)->Apply(Blocks);

/// The equaliser's settings: control-rate shift 4, a soft knee.
void FastCompressor(benchmark::State& state)
{
    CFastCompressor compressor;
    compressor.SetControlRateShift(4);
    RunFilter(state, compressor, 1, {0.0002f, 0.0004f, 2.0f, 0.3f, 2.5f});
}
BENCHMARK(FastCompressor)->Apply(Blocks);

void PeakMeterStereo(benchmark::State& state)
{
    CPeakMeterSettings settings;
    settings.channelCount = 2;
    CPeakMeter meter(settings);
    RunFilter(state, meter, 2, {0.0f, 0.0f, 400.0f, 1500.0f, 15.0f, 0.0f, 0.0f});
}
BENCHMARK(PeakMeterStereo)->Apply(Blocks);

/// An impulse, then 10 s of silence through a one-channel meter in blocks of
/// 512, timed per second of audio. The peak level falls 20 dB per 100 ms, so it
/// crosses the range of subnormal floats (-759 to -897 dB) about 4 s in; each
/// counter "s<k>" is the mean time of one block in second k, which stays flat
/// when the levels end at 0 instead of running on subnormal numbers.
void PeakMeterDenormalSoak(benchmark::State& state)
{
    constexpr int Block = 512;
    constexpr int Seconds = 10;
    constexpr int BlocksPerSecond = static_cast<int>(SampleRate) / Block;
    std::vector<float> impulse(Block, 0.0f);
    impulse[0] = 1.0f;
    std::vector<float> silence(Block, 0.0f);
    CAudioStream impulseStream(impulse.data(), Block, 1);
    CAudioStream silenceStream(silence.data(), Block, 1);
    CAudioStreams impulseInput(1, &impulseStream, false);
    CAudioStreams silentInput(1, &silenceStream, false);
    CAudioStreams noOutput(0, nullptr, false);
    const std::vector<float> params = {0.0f, 0.0f, 100.0f, 0.0f, 60.0f, 0.0f, 0.0f};
    const CParamsValues values(static_cast<int>(params.size()), params.data());

    std::vector<double> secondNanoseconds(Seconds, 0.0);
    for (auto _ : state)
    {
        state.PauseTiming();
        CPeakMeter meter(CPeakMeterSettings{});
        bool reset = true;
        meter.Init(SampleRate, reset);
        meter.SetInputParams(values);
        meter.Process(CProcessContext{&impulseInput, &noOutput, Block, nullptr, 0});
        state.ResumeTiming();
        const CProcessContext context{&silentInput, &noOutput, Block, nullptr, 0};
        for (int second = 0; second < Seconds; ++second)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int block = 0; block < BlocksPerSecond; ++block)
                meter.Process(context);
            const auto stop = std::chrono::steady_clock::now();
            secondNanoseconds[static_cast<size_t>(second)] +=
                std::chrono::duration<double, std::nano>(stop - start).count() / BlocksPerSecond;
        }
        benchmark::DoNotOptimize(meter.GetOutputParamsValues().GetValue(0));
    }
    for (int second = 0; second < Seconds; ++second)
        state.counters["s" + std::to_string(second)] =
            benchmark::Counter(secondNanoseconds[static_cast<size_t>(second)], benchmark::Counter::kAvgIterations);
}
BENCHMARK(PeakMeterDenormalSoak)->Unit(benchmark::kMillisecond);

} // namespace
