#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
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

/// Restores `chunk` into `host` once an iteration, as a host opening a
/// session makes it, and reports the chunk's bytes per second; `refused`
/// says what a chunk the plug-in refuses is.
void ReadChunk(benchmark::State& state, Orvex::Bench::CHostInstance& host, const std::vector<unsigned char>& chunk,
               const char* refused)
{
    for (auto _ : state)
        if (host.SetChunk(chunk) != kSDKNoError)
        {
            state.SkipWithError(refused);
            return;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(chunk.size()));
}

/// The instance's state chunk into `chunk`; false, the benchmark skipped,
/// when it writes none.
bool WriteChunk(benchmark::State& state, Orvex::Bench::CHostInstance& host, std::vector<unsigned char>& chunk)
{
    if (host.GetChunk(StateChunk, chunk) == kSDKNoError)
        return true;
    state.SkipWithError("the plug-in writes no state chunk");
    return false;
}

/// The plug-in restores its whole state from a chunk it wrote.
void StateRead(benchmark::State& state)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = SetInstance(state);
    std::vector<unsigned char> chunk;
    if (host && WriteChunk(state, *host, chunk))
        ReadChunk(state, *host, chunk, "the plug-in refuses its own state chunk");
}
BENCHMARK(StateRead);

/// The plug-in restores a chunk it wrote whose parameter list a person
/// padded with `range(0)` items past its parameters, each an empty element:
/// reading it should cost what its text costs, the items passed over adding
/// nothing of their own.
void StateReadItemsPast(benchmark::State& state)
{
    const std::unique_ptr<Orvex::Bench::CHostInstance> host = SetInstance(state);
    std::vector<unsigned char> chunk;
    if (!host || !WriteChunk(state, *host, chunk))
        return;
    const std::string end = "</inputParams>";
    const auto at = std::search(chunk.begin(), chunk.end(), end.begin(), end.end());
    if (at == chunk.end())
    {
        state.SkipWithError("the state holds no parameter list");
        return;
    }
    // The filter's parameters are "param0" to "param65".
    constexpr int64_t FilterParams = 66;
    std::string items;
    for (int64_t index = 0; index < state.range(0); ++index)
        items += "<param" + std::to_string(FilterParams + index) + "/>";
    chunk.insert(at, items.begin(), items.end());
    ReadChunk(state, *host, chunk, "the plug-in refuses the padded chunk");
}
BENCHMARK(StateReadItemsPast)->Arg(1000)->Unit(benchmark::kMillisecond);
// A million items, a chunk of 14 MB: one read is seconds.
BENCHMARK(StateReadItemsPast)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
