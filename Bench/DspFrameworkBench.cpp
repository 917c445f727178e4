/*
 * Times three pieces of block handling around the filters: a stereo crossfade, a bypass manager
 * that keeps switching around a copying filter, and the preparation of parameter variations. The
 * first two run on constant-valued stereo buffers made before the timed loop and report samples
 * per second over both channels. The third touches no audio and reports only its time per block.
 */
#include "Orvex/Audio/DSP/AudioStreamFunctions.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/FilterBypassManager.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Orvex::Audio::DSP;

namespace {

constexpr int Channels = 2;

/// Stereo host-like buffers of `samples` samples.
class CBuffers
{
public:
    explicit CBuffers(int samples, float fill)
        : m_Samples(Channels, std::vector<float>(static_cast<size_t>(samples), fill)),
          m_Vector(Channels, m_Streams, false)
    {
        // Each stream gets a raw pointer into its channel's vector, so the vectors must not be
        // resized afterwards.
        for (int c = 0; c < Channels; ++c)
            m_Streams[c].SetBuffer(m_Samples[static_cast<size_t>(c)].data(), samples, 1);
    }

    CAudioStreams& Streams() { return m_Vector; }

private:
    std::vector<std::vector<float>> m_Samples;
    CAudioStream m_Streams[Channels];
    // Declared after m_Streams because members are built in declaration order and the constructor
    // hands this one that array.
    CAudioStreams m_Vector;
};

/// The cheapest filter: copies its inputs to its outputs.
class CCopyFilter : public CBaseCoreDSPFilter
{
public:
    IFilter* Clone() const override { return new CCopyFilter(*this); }
    const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo() const override
    {
        // Static because the method returns a reference, which has to outlive the call; all clones
        // share it.
        static const Orvex::DataModel::Objects::CProductInfo product("Copy", "1", nullptr, nullptr);
        return product;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo pins(Channels, Channels);
        return pins;
    }
    void ProcessBlock(const Orvex::Containers::IConstVector<IAudioStream>& inputs,
                      Orvex::Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations*) override
    {
        CopyStreams(inputs, outputs, sampleCount);
    }
};

void CrossFadeStreamsStereo(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    CBuffers dry(samples, 0.25f);
    CBuffers wet(samples, 0.75f);
    CBuffers output(samples, 0.0f);
    for (auto _ : state)
    {
        // Set back to 0 in each iteration, so that every timed call starts from the same gain.
        float gain = 0.0f;
        benchmark::DoNotOptimize(
            CrossFadeStreams(dry.Streams(), wet.Streams(), output.Streams(), samples, gain, 1.0f / 4096.0f));
        benchmark::ClobberMemory();
    }
    // Counts each channel's samples separately: a block of 512 adds 1024 items per iteration.
    state.SetItemsProcessed(state.iterations() * samples * Channels);
}
BENCHMARK(CrossFadeStreamsStereo)->Arg(64)->Arg(512);

/// A bypass manager that switches whenever a 10 ms fade has ended, so every
/// block crossfades or runs bypassed.
void BypassManagerSwitching(benchmark::State& state)
{
    const int samples = static_cast<int>(state.range(0));
    CBuffers input(samples, 0.5f);
    CBuffers output(samples, 0.0f);
    CCopyFilter filter;
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(10.0f);
    const CProcessContext context{&input.Streams(), &output.Streams(), samples, nullptr, 0};
    for (auto _ : state)
    {
        // The manager outlives the iterations, so a fade can span several of them. 10 ms at 44100
        // Hz is 441 samples: about seven blocks of 64, but less than one block of 512.
        if (!manager.IsFading())
            manager.SetBypass(!manager.IsBypassed());
        manager.Process(filter, context);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * samples * Channels);
}
BENCHMARK(BypassManagerSwitching)->Arg(64)->Arg(512);

/// One block's preparation of the plug-in's 66 parameters: a ramp on one
/// parameter, trimmed and converted for the oversampled path.
void PrepareVariations(benchmark::State& state)
{
    constexpr int Params = 66;
    CDynamicParamsVariations variations(2, Params);
    for (auto _ : state)
    {
        // Size and order 1 are set again in every iteration, because the two calls below work on
        // the same object in place. Only parameter 7 gets a non-zero slope.
        variations.GetVariations().SetSize(2, false);
        for (int i = 0; i < Params; ++i)
            variations.GetVariations()[1].SetValue(i, i == 7 ? 0.001f : 0.0f);
        TrimParamsVariations(variations);
        DoubleVariationsRate(variations);
        benchmark::DoNotOptimize(variations.GetCount());
    }
}
BENCHMARK(PrepareVariations);

} // namespace
