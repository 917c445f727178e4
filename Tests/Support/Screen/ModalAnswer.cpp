/*
 * A modal run blocks its caller, so the answer is given from inside it by timers on the current
 * run loop. Both timers are added before `run` is called: one hands the modal window to `answer`,
 * the other fails the test and stops a run that lasts too long. Once `run` returns, both are
 * withdrawn and its code is passed on.
 */
#include "Support/Screen/ModalAnswer.h"

#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Windows/Application.h"

#include <gtest/gtest.h>

namespace Platform::Testing {

namespace {

constexpr double AnswerDelaySeconds = 0.05;
constexpr double LongestRunSeconds = 5.0;

void Answer(RunLoops::CRunLoopTimer*, void* info)
{
    Windows::CWindow* window = Windows::CApplication::GetModalWindow();
    if (window == nullptr)
        ADD_FAILURE() << "no window runs modally";
    else
        (*static_cast<const std::function<void(Windows::CWindow&)>*>(info))(*window);
}

void GiveUp(RunLoops::CRunLoopTimer*, void*)
{
    ADD_FAILURE() << "the answer did not end the modal run";
    Windows::CApplication::StopModal();
}

RunLoops::CRunLoopTimer* AddOneShot(double seconds, RunLoops::CRunLoopTimer::TCallback callback, void* info)
{
    RunLoops::CRunLoopTimer* timer =
        RunLoops::CRunLoopTimer::Create(RunLoops::GetAbsoluteTime() + seconds, 0.0, callback, info);
    RunLoops::CRunLoop::GetCurrent()->AddTimer(timer, RunLoops::DefaultRunLoopMode);
    return timer;
}

} // namespace

int RunAnswering(const std::function<int()>& run, const std::function<void(Windows::CWindow&)>& answer)
{
    // The callback takes a plain `void*`, which a const reference cannot give; this copy must
    // outlive the timer that points to it.
    std::function<void(Windows::CWindow&)> acting = answer;
    RunLoops::CRunLoopTimer* act = AddOneShot(AnswerDelaySeconds, &Answer, &acting);
    RunLoops::CRunLoopTimer* watch = AddOneShot(LongestRunSeconds, &GiveUp, nullptr);
    const int code = run();
    for (RunLoops::CRunLoopTimer* timer : {act, watch})
    {
        // Left on the loop, the watch timer could stop a later modal run.
        timer->Invalidate();
        timer->Release();
    }
    return code;
}

} // namespace Platform::Testing
