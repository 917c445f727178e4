// What a host pays for the plug-in's editor with the factory skin: opening it
// (the skin parsed, its window built and drawn once; the first time with the
// desktop's libraries opened on the way), one full redraw, and
// the share of a core that the meters' and curves' updates take while the
// instance plays.

#include "HostedPlugin.h"

#include "Platform/Events/Event.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

namespace Orvex::Bench {
namespace {

constexpr int SampleRate = 44100;
constexpr int BlockFrames = 512;
constexpr const char* WindowTitle = "Zuroravo Quillon";
/// Units: seconds of playing for the update share.
constexpr double PlayingSeconds = 3.0;
/// How often the GUI thread looks for work: well within the editor's refresh
/// period (50 ms), as a desktop's event loop wakes for its timers.
constexpr int GUIPollMilliseconds = 10;

/// The editor's window over the host's plug-in window; null when none.
Platform::Windows::CWindow* FindEditorWindow(CHostInstance& host)
{
    Platform::HostSDK::CHostPluginWindow* pluginWindow = host.GetPluginWindow();
    if (pluginWindow == nullptr)
        return nullptr;
    const std::vector<Platform::Windows::CWindow*>& children =
        pluginWindow->GetHostWindow().GetWindow().GetChildWindows();
    return children.empty() ? nullptr : children.back();
}

void Settle(Platform::Windows::CWindow& window)
{
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
    while (Platform::Events::CEvent* event = Platform::Windows::CApplication::TakeNextEvent())
        Platform::Objects::Release(event);
    window.DisplayIfNeeded();
}

/// Opens the editor and draws it once; skips the benchmark when it does not open.
Platform::Windows::CWindow* OpenEditor(benchmark::State& state, CHostInstance& host)
{
    Platform::Windows::CWindow* window =
        host.AttachView(WindowTitle) == kSDKNoError ? FindEditorWindow(host) : nullptr;
    if (window == nullptr)
    {
        state.SkipWithError("the plug-in opens no editor window");
        host.CloseView();
        return nullptr;
    }
    Settle(*window);
    return window;
}

void CloseEditor(CHostInstance& host)
{
    host.DetachView();
    host.CloseView();
    Platform::RunLoops::CRunLoop::GetCurrent()->RunUntilIdle(Platform::RunLoops::DefaultRunLoopMode);
}

double CPUSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void EditorOpen(benchmark::State& state)
{
    std::unique_ptr<CHostInstance> host = CreateStereoInstance(state, SampleRate);
    if (!host)
        return;
    long faults = 0;
    for (auto _ : state)
    {
        const long faultsBefore = MinorFaults();
        if (OpenEditor(state, *host) == nullptr)
            return;
        faults += MinorFaults() - faultsBefore;
        state.PauseTiming();
        CloseEditor(*host);
        state.ResumeTiming();
    }
    state.counters["minor_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
// The first opening in the process, from the host's open-view call to the
// first drawing, opens the desktop's libraries (drawing, fonts) on the way,
// as in a host that has only rendered until then: registered first, so that
// nothing before it has opened them.
BENCHMARK(EditorOpen)->Name("EditorFirstOpen")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorOpen)->Unit(benchmark::kMillisecond);

void EditorFullRedraw(benchmark::State& state)
{
    std::unique_ptr<CHostInstance> host = CreateStereoInstance(state, SampleRate);
    if (!host)
        return;
    Platform::Windows::CWindow* window = OpenEditor(state, *host);
    if (window == nullptr)
        return;
    for (auto _ : state)
        window->Display();
    CloseEditor(*host);
}
BENCHMARK(EditorFullRedraw)->Unit(benchmark::kMillisecond);

/// The instance plays noise in real time on an audio thread of its own while
/// the GUI thread runs its loop as a desktop does; the process's CPU time
/// less the audio thread's is what the editor's updates cost (the model
/// thread's share included). Reported as a share of one core.
void EditorUpdatesWhilePlaying(benchmark::State& state)
{
    std::unique_ptr<CHostInstance> host = CreateStereoInstance(state, SampleRate);
    if (!host || !SetSevenSections(state, *host))
        return;
    Platform::Windows::CWindow* window = OpenEditor(state, *host);
    if (window == nullptr)
        return;
    double guiShare = 0.0;
    for (auto _ : state)
    {
        std::atomic<bool> stop{false};
        std::atomic<double> audioSeconds{0.0};
        const double processStart = CPUSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wallStart = std::chrono::steady_clock::now();
        std::thread audio([&] {
            std::vector<float> buffers(4 * BlockFrames);
            float* inputs[] = {buffers.data(), buffers.data() + BlockFrames};
            float* outputs[] = {buffers.data() + 2 * BlockFrames, buffers.data() + 3 * BlockFrames};
            std::minstd_rand random(1);
            std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
            const double start = CPUSeconds(CLOCK_THREAD_CPUTIME_ID);
            auto next = std::chrono::steady_clock::now();
            while (!stop.load(std::memory_order_relaxed))
            {
                for (int sample = 0; sample < 2 * BlockFrames; ++sample)
                    buffers[static_cast<std::size_t>(sample)] = noise(random);
                host->Render(inputs, outputs, BlockFrames);
                next += std::chrono::microseconds(1000000 * BlockFrames / SampleRate);
                std::this_thread::sleep_until(next);
            }
            audioSeconds.store(CPUSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
        });
        const auto end = wallStart + std::chrono::duration<double>(PlayingSeconds);
        while (std::chrono::steady_clock::now() < end)
        {
            Settle(*window);
            std::this_thread::sleep_for(std::chrono::milliseconds(GUIPollMilliseconds));
        }
        stop.store(true);
        audio.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        guiShare = (CPUSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - audioSeconds.load()) / wall;
    }
    state.counters["gui_core_pct"] = 100.0 * guiShare;
    CloseEditor(*host);
}
BENCHMARK(EditorUpdatesWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex::Bench
