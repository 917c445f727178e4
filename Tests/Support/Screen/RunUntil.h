#pragma once

#include "Platform/RunLoops/RunLoop.h"

#include <chrono>

namespace Platform::Testing {

/// Runs the thread's run loop, which waits for the display's input and hands
/// it on, until `done` answers true or `seconds` passed.
/// Thread: the GUI thread (the test's).
template <typename FDone>
void RunUntil(FDone done, int seconds = 5)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end)
        RunLoops::CRunLoop::GetCurrent()->RunOnce(RunLoops::DefaultRunLoopMode, 0.1);
}

} // namespace Platform::Testing
