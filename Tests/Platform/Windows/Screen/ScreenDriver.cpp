/*
 * Plays a queue of steps against the display from inside the run loop. Run starts a repeating
 * timer whose callback hands each tick to Poll, and Poll takes at most one step per tick. A step
 * that starts a nested loop does not stop the queue as long as that loop still fires the timer.
 */
#include "Platform/Windows/Screen/ScreenDriver.h"

#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Windows/Screen.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace Platform::Windows::Testing {

namespace {

constexpr double PollSeconds = 0.02;
constexpr std::chrono::seconds LongestRun{10};

void Tick(RunLoops::CRunLoopTimer*, void* info)
{
    static_cast<CScreenDriver*>(info)->Poll();
}

} // namespace

Objects::SRect CScreenDriver::ContentRect(int left, int top, int width, int height) const
{
    // Flips the y axis: on a screen 600 high, top 100 and height 50 give a bottom edge at 450.
    const float screenHeight = CScreen::GetScreens().front()->GetFrame().size.height;
    return Objects::SRect{{static_cast<float>(left), screenHeight - static_cast<float>(top + height)},
                          {static_cast<float>(width), static_cast<float>(height)}};
}

void CScreenDriver::Then(FStep step)
{
    m_Steps.push_back(SStep{0, std::move(step)});
}

void CScreenDriver::When(std::size_t windows, FStep step)
{
    m_Steps.push_back(SStep{windows, std::move(step)});
}

void CScreenDriver::Run()
{
    m_Deadline = std::chrono::steady_clock::now() + LongestRun;
    m_GaveUp = false;
    RunLoops::CRunLoop* loop = RunLoops::CRunLoop::GetCurrent();
    RunLoops::CRunLoopTimer* timer =
        RunLoops::CRunLoopTimer::Create(RunLoops::GetAbsoluteTime(), PollSeconds, &Tick, this);
    loop->AddTimer(timer, RunLoops::DefaultRunLoopMode);
    // The second LongestRun gives the loop time to close pop-ups after Poll has given up.
    while (!(m_Steps.empty() && GetOverrideRedirectWindows().empty()) &&
           std::chrono::steady_clock::now() < m_Deadline + LongestRun)
        loop->RunOnce(RunLoops::DefaultRunLoopMode, PollSeconds);
    timer->Invalidate();
    timer->Release();
}

void CScreenDriver::Poll()
{
    if (m_GaveUp)
        return;
    if (std::chrono::steady_clock::now() > m_Deadline)
    {
        ADD_FAILURE() << m_Steps.size() << " steps never ran, or a pop-up never closed";
        m_GaveUp = true;
        m_Steps.clear();
        MoveTo(1, 1);
        Type(XK_Escape);
        Click(1);
        return;
    }
    if (m_Steps.empty())
        return;
    // The count must match exactly; more windows than asked for also keep the step waiting.
    if (m_Steps.front().windows != 0 && GetOverrideRedirectWindows().size() != m_Steps.front().windows)
        return;
    // The step leaves the queue before it runs, since it may enter a loop in which Poll is called
    // again; left in place, it would run twice.
    const FStep action = std::move(m_Steps.front().action);
    m_Steps.pop_front();
    action(*this);
}

} // namespace Platform::Windows::Testing
