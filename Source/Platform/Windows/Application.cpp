/*
 * Runs modal loops that can nest, and keeps the queue of posted events. Both share one state
 * behind one mutex: pointers to run records on the stacks of their callers, queued steps, recorded
 * titles and events. A stop only marks the innermost record; the loop in RunModalForWindow sees
 * the mark after its next pass over the run loop, then removes its record and returns the code.
 */
#include "Platform/Windows/Application.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/String.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Windows/Window.h"

#include <deque>
#include <mutex>

namespace Platform::Windows {

namespace {

// How long an on-screen run sleeps at most between looks at its state.
constexpr double LongestWaitSeconds = 0.25;

struct SRun
{
    CWindow* window = nullptr;
    bool stopped = false;
    int code = ModalResponseAbort;
};

struct SModalState
{
    std::mutex lock;
    std::deque<std::function<void()>> steps;
    std::vector<std::string> shown;
    std::vector<SRun*> runs;            // innermost last
    std::deque<Events::CEvent*> events; // each holds one reference
};

SModalState& GetState()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static SModalState* state = new SModalState();
    return *state;
}

bool TakeStep(std::function<void()>& step)
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.steps.empty())
        return false;
    // Moved out under the lock but called by the loop once the lock is free: a step that stops the
    // run locks the same mutex, which is not recursive.
    step = std::move(state.steps.front());
    state.steps.pop_front();
    return true;
}

void Stop(int code)
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.runs.empty())
        return;
    // A later stop in the same turn overwrites the code: StopModalWithCode(1) followed by
    // StopModal returns -1000.
    state.runs.back()->stopped = true;
    state.runs.back()->code = code;
}

} // namespace

int CApplication::RunModalForWindow(CWindow* window)
{
    if (window == nullptr)
        return ModalResponseAbort;
    // Keeps the window alive if its other references go during the run, since the loop and
    // GetModalWindow still use it.
    Objects::Retain(window);
    SModalState& state = GetState();
    SRun run;
    run.window = window;
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        state.shown.emplace_back(window->GetTitle()->GetUTF8String());
        state.runs.push_back(&run);
    }
    window->MakeKeyAndOrderFront();
    RunLoops::CRunLoop* loop = RunLoops::CRunLoop::GetCurrent();
    const bool onScreen = Presenter::CPresenter::GetShared() != nullptr;
    // A stop is looked for before a step is taken, so leftover steps stay queued for a later run.
    // After a step the turn starts again, which lets the run loop handle what the step caused.
    while (true)
    {
        loop->RunUntilIdle(RunLoops::DefaultRunLoopMode);
        if (run.stopped)
            break;
        std::function<void()> step;
        if (TakeStep(step))
            step();
        else if (!onScreen || !window->IsVisible())
            break;
        else
            loop->RunOnce(RunLoops::DefaultRunLoopMode, LongestWaitSeconds);
    }
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        // A nested run ends inside the calls made by this loop, so the last record is this one; it
        // must go before run leaves the stack.
        state.runs.pop_back();
    }
    Objects::Release(window);
    return run.stopped ? run.code : ModalResponseAbort;
}

void CApplication::StopModal()
{
    Stop(ModalResponseStop);
}

void CApplication::StopModalWithCode(int code)
{
    Stop(code);
}

bool CApplication::IsRunningModal()
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    return !state.runs.empty();
}

CWindow* CApplication::GetModalWindow()
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    return state.runs.empty() ? nullptr : state.runs.back()->window;
}

CWindow* CApplication::GetShownModalWindow()
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    for (auto run = state.runs.rbegin(); run != state.runs.rend(); ++run)
        if ((*run)->window->IsVisible())
            return (*run)->window;
    return nullptr;
}

void CApplication::QueueModalStep(std::function<void()> step)
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    state.steps.push_back(std::move(step));
}

std::vector<std::string> CApplication::TakeModalWindows()
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    std::vector<std::string> shown;
    shown.swap(state.shown);
    return shown;
}

void CApplication::PostEvent(Events::CEvent* event, bool atStart)
{
    if (event == nullptr)
        return;
    // The reference taken here passes to the caller of TakeNextEvent. Two events posted with
    // atStart come out in reverse order.
    Objects::Retain(event);
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (atStart)
        state.events.push_front(event);
    else
        state.events.push_back(event);
}

Events::CEvent* CApplication::TakeNextEvent()
{
    SModalState& state = GetState();
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.events.empty())
        return nullptr;
    Events::CEvent* event = state.events.front();
    state.events.pop_front();
    return event;
}

} // namespace Platform::Windows
