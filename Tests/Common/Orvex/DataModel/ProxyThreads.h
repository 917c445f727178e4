#pragma once

#include "Orvex/Core/System/MessageLoop.h"

#include "Support/Core/TestCommand.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace Orvex::Tests {

/// Runs `action` on the loop's thread and returns once it has run.
inline void RunOn(System::CMessageLoop& loop, std::function<void()> action)
{
    loop.Invoke(new CTestCommand(std::move(action)), true);
}

/// Waits until the loop has run what was posted to it so far and what those
/// commands posted in turn (a proxy's delivery may post one more).
inline bool Settle(System::CMessageLoop& loop)
{
    for (int round = 0; round < 2; ++round)
    {
        auto done = std::make_shared<CCounter>();
        loop.Post(new CTestCommand([done] { done->Raise(); }), true);
        if (!done->WaitFor(1))
            return false;
    }
    return true;
}

/// Waits, at most `limit`, until `condition`, checked on the loop's thread, holds.
inline bool WaitOn(System::CMessageLoop& loop, const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        bool met = false;
        RunOn(loop, [&] { met = condition(); });
        if (met)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
}

} // namespace Orvex::Tests
