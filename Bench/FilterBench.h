#pragma once

#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

/// What the benchmarks of filters share: host-like buffers, the blocks swept
/// (64, 512 and 4096 samples, steady and ramping) and the timing of one filter
/// over them in nanoseconds per sample and channel.
namespace Orvex::Bench {

/// `channels` channels of `samples` samples of a busy signal (two sines, loud
/// and quiet stretches) seen as a vector of streams.
class CFilterBuffers
{
public:
    CFilterBuffers(int channels, int samples)
        : m_Samples(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(samples))),
          m_Streams(new Audio::DSP::CAudioStream[static_cast<size_t>(channels)]),
          m_Vector(channels, m_Streams.get(), false)
    {
        for (int c = 0; c < channels; ++c)
        {
            std::vector<float>& channel = m_Samples[static_cast<size_t>(c)];
            for (int i = 0; i < samples; ++i)
            {
                const float t = static_cast<float>(i + 17 * c);
                channel[static_cast<size_t>(i)] =
                    (0.6f * std::sin(0.031f * t) + 0.3f * std::sin(0.7f * t)) * (i % 300 < 150 ? 1.0f : 0.1f);
            }
            m_Streams[c].SetBuffer(channel.data(), samples, 1);
        }
    }

    Audio::DSP::CAudioStreams& Streams() { return m_Vector; }
    float* Samples(int channel) { return m_Samples[static_cast<size_t>(channel)].data(); }

private:
    std::vector<std::vector<float>> m_Samples;
    std::unique_ptr<Audio::DSP::CAudioStream[]> m_Streams;
    Audio::DSP::CAudioStreams m_Vector;
};

/// Block sizes 64, 512 and 4096 (argument "block"), each steady (ramp 0) and
/// with a ramp of every parameter in every block (ramp 1).
inline void FilterBlocks(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"block", "ramp"});
    for (int ramp : {0, 1})
        for (int block : {64, 512, 4096})
            benchmark->Args({block, ramp});
}

/// Reports the time of one iteration as nanoseconds per sample and channel.
inline void CountSamples(benchmark::State& state, int samples, int channels)
{
    state.counters["per_sample_channel"] =
        benchmark::Counter(static_cast<double>(samples) * channels,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Blocks of range(0) samples through `filter` at `sampleRate` with `params`;
/// with range(1) = 1 every block ramps every parameter by `increments` per
/// sample (the host's pattern while a control moves), with 0 it carries no
/// variations.
inline void RunFilterBlocks(benchmark::State& state, Audio::DSP::IFilter& filter, int channels, double sampleRate,
                            const std::vector<float>& params, const std::vector<float>& increments)
{
    const int samples = static_cast<int>(state.range(0));
    const bool ramping = state.range(1) != 0;
    bool reset = true;
    filter.Init(sampleRate, reset);
    const Audio::DSP::CParamsValues values(static_cast<int>(params.size()), params.data());
    filter.SetInputParams(values);
    CFilterBuffers input(channels, samples);
    CFilterBuffers output(channels, samples);
    const int count = static_cast<int>(params.size());
    Audio::DSP::CDynamicParamsVariations ramp(2, count);
    for (int i = 0; i < count; ++i)
    {
        ramp.GetVariations()[0].SetValue(i, params[static_cast<size_t>(i)]);
        ramp.GetVariations()[1].SetValue(i, increments[static_cast<size_t>(i)]);
    }
    const Audio::DSP::CProcessContext context{&input.Streams(), &output.Streams(), samples,
                                              ramping ? &ramp : nullptr, 0};
    for (auto _ : state)
    {
        filter.Process(context);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ramping ? "ramping" : "steady");
    CountSamples(state, samples, channels);
}

/// The timing of a soak, second by second of audio: the mean time of one block
/// in each second, reported as the counters "s0", "s1" ... A soak whose signal
/// decays toward silence stays flat when it ends at 0 instead of running on
/// subnormal numbers.
class CSecondsTimer
{
public:
    explicit CSecondsTimer(int seconds) : m_Nanoseconds(static_cast<size_t>(seconds), 0.0) {}

    /// Calls `processBlock` `blocksPerSecond` times for every second, adding the
    /// mean time of one call to that second's total.
    template <class ProcessBlock>
    void Run(int blocksPerSecond, ProcessBlock processBlock)
    {
        for (double& total : m_Nanoseconds)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int block = 0; block < blocksPerSecond; ++block)
                processBlock();
            const auto stop = std::chrono::steady_clock::now();
            total += std::chrono::duration<double, std::nano>(stop - start).count() / blocksPerSecond;
        }
    }

    /// The counters, averaged over the benchmark's iterations, in nanoseconds.
    void Report(benchmark::State& state) const
    {
        for (size_t second = 0; second < m_Nanoseconds.size(); ++second)
            state.counters["s" + std::to_string(second)] =
                benchmark::Counter(m_Nanoseconds[second], benchmark::Counter::kAvgIterations);
    }

private:
    std::vector<double> m_Nanoseconds;
};

} // namespace Orvex::Bench
