// What the editor on the display costs the GUI thread: the editor with the
// factory skin opened through the host in a window on the X display, its
// timers on the real clock, the GUI thread waiting on its run loop as a
// desktop's does. Idle: the instance plays silence; animated: noise through
// seven sections moves the meters and the curves. Reported: the GUI thread's
// share of one core (its own CPU time over the wall time; the X server's
// work is not in it) and the frames per second presented to the display.
// The editor is opened, drawn and closed as zqhost does (its EditorWindow).
// Needs a display: `make bench` runs it on a virtual one.

#include "HostedPlugin.h"
#include "Tools/zqhost/PluginWindow/EditorWindow.h"

#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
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
constexpr int BlockFrames = 256;
/// Units: seconds of the editor on screen per measurement.
constexpr double ShowingSeconds = 5.0;
/// The longest a turn of the GUI thread's loop waits when nothing wakes it.
/// Units: seconds.
constexpr double LongestWaitSeconds = 0.5;

double ThreadCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// The instance renders blocks in real time on an audio thread of its own,
/// noise at `level` (0: silence), until the object goes.
class CAudioThread
{
public:
    CAudioThread(CHostInstance& host, float level) : m_Thread([this, &host, level] { Run(host, level); }) {}
    ~CAudioThread()
    {
        m_Stop.store(true);
        m_Thread.join();
    }

private:
    void Run(CHostInstance& host, float level)
    {
        std::vector<float> buffers(4 * BlockFrames);
        float* inputs[] = {buffers.data(), buffers.data() + BlockFrames};
        float* outputs[] = {buffers.data() + 2 * BlockFrames, buffers.data() + 3 * BlockFrames};
        std::minstd_rand random(1);
        std::uniform_real_distribution<float> noise(-level, level);
        auto next = std::chrono::steady_clock::now();
        while (!m_Stop.load(std::memory_order_relaxed))
        {
            for (int sample = 0; sample < 2 * BlockFrames; ++sample)
                buffers[static_cast<std::size_t>(sample)] = level > 0.0f ? noise(random) : 0.0f;
            host.Render(inputs, outputs, BlockFrames);
            next += std::chrono::microseconds(1000000 * BlockFrames / SampleRate);
            std::this_thread::sleep_until(next);
        }
    }

    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

/// Units: seconds.
double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The first opening on the display, from the host's open-view call to the
/// first frame of the editor the display is shown: the desktop's libraries
/// are opened on the way, as in a host that has only rendered until then
/// (registered first for that reason; the display itself is open already, as
/// a host's is). The time of the iteration is that span; the span's minor
/// page faults are reported beside it.
void EditorOnScreenFirstOpen(benchmark::State& state)
{
    Platform::Presenter::CPresenter* presenter = Platform::Presenter::CPresenter::GetShared();
    if (presenter == nullptr)
    {
        state.SkipWithError("no display to show the editor on (DISPLAY)");
        return;
    }
    std::unique_ptr<CHostInstance> host = CreateStereoInstance(state, SampleRate);
    if (!host)
        return;
    Platform::RunLoops::CRunLoop* loop = Platform::RunLoops::CRunLoop::GetCurrent();
    long faults = 0;
    for (auto _ : state)
    {
        const long faultsBefore = MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        Platform::Windows::CWindow* editor =
            host->AttachView(ZQHost::PluginWindowTitle) == kSDKNoError ? ZQHost::FindEditorWindow(*host) : nullptr;
        if (editor == nullptr)
        {
            state.SkipWithError("the plug-in opens no editor window");
            host->CloseView();
            return;
        }
        ZQHost::DrawPluginWindows(*host);
        while (presenter->GetPresentedFrames(editor->GetWindowNumber()) == 0 && Since(start) < ShowingSeconds)
        {
            loop->RunOnce(Platform::RunLoops::DefaultRunLoopMode, 0.001);
            ZQHost::DrawPluginWindows(*host);
        }
        state.SetIterationTime(Since(start));
        faults += MinorFaults() - faultsBefore;
        if (presenter->GetPresentedFrames(editor->GetWindowNumber()) == 0)
            state.SkipWithError("the editor shows no frame");
    }
    state.counters["minor_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    ZQHost::CloseEditor(*host);
}
BENCHMARK(EditorOnScreenFirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Shows the editor on the display for the measurement while the instance
/// plays noise at `level`.
void MeasureOnScreen(benchmark::State& state, float level)
{
    Platform::Presenter::CPresenter* presenter = Platform::Presenter::CPresenter::GetShared();
    if (presenter == nullptr)
    {
        state.SkipWithError("no display to show the editor on (DISPLAY)");
        return;
    }
    std::unique_ptr<CHostInstance> host = CreateStereoInstance(state, SampleRate);
    if (!host || (level > 0.0f && !SetSevenSections(state, *host)))
        return;
    if (host->AttachView(ZQHost::PluginWindowTitle) != kSDKNoError || host->GetPluginWindow() == nullptr)
    {
        state.SkipWithError("the plug-in opens no view");
        host->CloseView();
        return;
    }
    Platform::Windows::CWindow* editor = ZQHost::FindEditorWindow(*host);
    if (editor == nullptr)
    {
        state.SkipWithError("the plug-in places no editor window over its plug-in window");
        ZQHost::CloseEditor(*host);
        return;
    }
    const int editorNumber = editor->GetWindowNumber();
    Platform::RunLoops::CRunLoop* loop = Platform::RunLoops::CRunLoop::GetCurrent();
    ZQHost::DrawPluginWindows(*host);
    double share = 0.0;
    double framesPerSecond = 0.0;
    for (auto _ : state)
    {
        CAudioThread audio(*host, level);
        const double cpuStart = ThreadCPUSeconds();
        const long framesStart = presenter->GetPresentedFrames(editorNumber);
        const auto wallStart = std::chrono::steady_clock::now();
        const auto end = wallStart + std::chrono::duration<double>(ShowingSeconds);
        while (std::chrono::steady_clock::now() < end)
        {
            loop->RunOnce(Platform::RunLoops::DefaultRunLoopMode, LongestWaitSeconds);
            ZQHost::DrawPluginWindows(*host);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        share = (ThreadCPUSeconds() - cpuStart) / wall;
        framesPerSecond = static_cast<double>(presenter->GetPresentedFrames(editorNumber) - framesStart) / wall;
    }
    state.counters["gui_core_pct"] = 100.0 * share;
    state.counters["frames_per_second"] = framesPerSecond;
    ZQHost::CloseEditor(*host);
}

void EditorOnScreenIdle(benchmark::State& state)
{
    MeasureOnScreen(state, 0.0f);
}
BENCHMARK(EditorOnScreenIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

void EditorOnScreenAnimated(benchmark::State& state)
{
    MeasureOnScreen(state, 0.5f);
}
BENCHMARK(EditorOnScreenAnimated)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex::Bench
