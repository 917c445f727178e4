#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const SDKFourCC StateChunk = MakeSDKFourCC("vlmx");

/// An instance at 44.1 kHz set with the seven sections of the side-by-side
/// comparison, whose state chunk holds every parameter.
std::unique_ptr<Orvex::Bench::CHostInstance> SetInstance(benchmark::State& state)
{
    std::unique_ptr<Orvex::Bench::CHostInstance> host = Orvex::Bench::CreateStereoInstance(state, 44100);
    if (host && !Orvex::Bench::SetSevenSections(state, *host))
        return nullptr;
    return host;
}

/// The plug-in writes its whole state into the host's chunk, as a host saving
/// a session asks it to. Reports the chunk's bytes per second.
void StateWrite(benchmark::State& state)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = SetInstance(state);
    if (!host)
        return;
    std::vector<unsigned char> chunk;
    for (auto _ : state)
    {
        if (host->GetChunk(StateChunk, chunk) != kSDKNoError)
        {
            state.SkipWithError("the plug-in writes no state chunk");
            return;
        }
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chunk.size()));
}
BENCHMARK(StateWrite);

/// The plug-in restores its whole state from a chunk it wrote, as a host
/// opening a session makes it.
void StateRead(benchmark::State& state)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = SetInstance(state);
    if (!host)
        return;
    std::vector<unsigned char> chunk;
    if (host->GetChunk(StateChunk, chunk) != kSDKNoError)
    {
        state.SkipWithError("the plug-in writes no state chunk");
        return;
    }
    for (auto _ : state)
        if (host->SetChunk(chunk) != kSDKNoError)
        {
            state.SkipWithError("the plug-in refuses its own state chunk");
            return;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chunk.size()));
}
BENCHMARK(StateRead);

} // namespace
