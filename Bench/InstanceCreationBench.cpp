// What a host pays for each instance it makes in one process, as a session
// with many tracks opens: the module is loaded and its first instance made
// (first_ms, once), then 50 instances are made one after the other and kept,
// as the tracks keep them. The time of an iteration is the 50 creations; the
// instances go between iterations, untimed.
//   per_instance  one creation among the 50
//   cpu_ms        the process's CPU time of one creation among the 50 (all
//                 threads: the message-loop thread reads the model files),
//                 which the machine's load moves less than the time
//   first_ms      the first instance of the process, what it loads included
#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using Orvex::Bench::CHostInstance;

constexpr int Instances = 50;

/// Units: milliseconds.
double ProcessCPUTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

void InstancesInOneProcess(benchmark::State& state)
{
    const auto started = std::chrono::steady_clock::now();
    const std::unique_ptr<CHostInstance> first = Orvex::Bench::CreateStereoInstance(state, 44100);
    const std::chrono::duration<double, std::milli> firstTime = std::chrono::steady_clock::now() - started;
    if (!first)
        return;
    std::vector<std::unique_ptr<CHostInstance>> instances;
    instances.reserve(Instances);
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double cpuStarted = ProcessCPUTime();
        for (int index = 0; index < Instances; ++index)
        {
            instances.push_back(Orvex::Bench::CreateStereoInstance(state, 44100));
            if (!instances.back())
                return;
        }
        cpu += ProcessCPUTime() - cpuStarted;
        state.PauseTiming();
        instances.clear();
        state.ResumeTiming();
    }
    state.counters["per_instance"] = benchmark::Counter(static_cast<double>(state.iterations()) * Instances,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cpu_ms"] = cpu / (static_cast<double>(state.iterations()) * Instances);
    state.counters["first_ms"] = firstTime.count();
}
// In real time: the creating thread waits while the message-loop thread reads
// the model files.
BENCHMARK(InstancesInOneProcess)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
