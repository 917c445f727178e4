#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

/// Every heap block of this program carries its size in a header, so that the
/// bytes in use can be followed as they are taken and given back.
namespace {

constexpr std::size_t HeaderSize = alignof(std::max_align_t);

std::atomic<long long> g_BytesInUse{0};

void* Take(std::size_t size)
{
    void* block = std::malloc(size + HeaderSize);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    g_BytesInUse += static_cast<long long>(size);
    return static_cast<char*>(block) + HeaderSize;
}

void Give(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - HeaderSize;
    g_BytesInUse -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return Take(size);
}
void* operator new[](std::size_t size)
{
    return Take(size);
}
void operator delete(void* pointer) noexcept
{
    Give(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Give(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Give(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Give(pointer);
}

namespace {

/// The heap one plug-in filter holds once it is ready to play: constructed,
/// prepared at 96 kHz with its defaults, and past a first block of 512 frames
/// (which allocates nothing more). Reports "heap_bytes" and "heap_MiB" per
/// instance; the time is that of creating and preparing one.
void ZuroravoInstanceHeap(benchmark::State& state)
{
    constexpr int Frames = 512;
    std::vector<float> left(Frames, 0.25f);
    std::vector<float> right(Frames, -0.25f);
    Orvex::Audio::DSP::CAudioStream streams[2];
    streams[0].SetBuffer(left.data(), Frames, 1);
    streams[1].SetBuffer(right.data(), Frames, 1);
    Orvex::Audio::DSP::CAudioStreams channels(2, streams, false);
    const Orvex::Audio::DSP::CProcessContext context{&channels, &channels, Frames, nullptr, 0};
    long long bytes = 0;
    for (auto _ : state)
    {
        const long long before = g_BytesInUse.load();
        auto* product = new PluginsFilters::CZuroravoQuillon();
        bool reset = true;
        product->Init(96000.0, reset);
        product->Process(context);
        bytes = g_BytesInUse.load() - before;
        state.PauseTiming();
        delete product;
        state.ResumeTiming();
    }
    state.counters["heap_bytes"] = static_cast<double>(bytes);
    state.counters["heap_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(ZuroravoInstanceHeap)->Unit(benchmark::kMicrosecond);

} // namespace
