#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace Orvex::Tests {

/// The kernel's identifier of the calling thread.
inline pid_t CurrentThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

/// Whether the kernel reports the thread as sleeping: a thread of this process
/// that is known to run nothing else but a lock or a wait is then blocked in it.
inline bool IsThreadSleeping(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string line{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    // The command name in parentheses may hold spaces: the state follows the last ')'.
    const std::string::size_type nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'S';
}

/// Waits, at most `limit`, until the thread is blocked in the kernel. Lets tests
/// state "this thread is waiting now" without assuming how fast threads start.
inline bool WaitUntilBlocked(pid_t thread, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (IsThreadSleeping(thread))
            return true;
        std::this_thread::yield();
    }
    return false;
}

/// Runs one call on a thread of its own, so that a test can see it block and
/// finish. Every wait is bounded. The destructor waits for the call to end: a test
/// releases whatever the call waits for before it returns.
class CThreadedCall
{
public:
    explicit CThreadedCall(std::function<bool()> call)
    {
        std::promise<pid_t> started;
        m_ThreadId = started.get_future();
        m_Result = std::async(std::launch::async, [call = std::move(call), started = std::move(started)]() mutable {
            started.set_value(CurrentThreadId());
            return call();
        });
    }

    /// Whether the call is blocked in the kernel (in the lock or wait it makes).
    bool IsBlocked()
    {
        if (m_ThreadId.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            return false;
        return WaitUntilBlocked(m_ThreadId.get());
    }

    /// Whether the call has returned within `limit`.
    bool FinishesWithin(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        return m_Result.wait_for(limit) == std::future_status::ready;
    }

    /// The call's result; waits for it.
    bool Result() { return m_Result.get(); }

private:
    std::shared_future<pid_t> m_ThreadId;
    std::future<bool> m_Result;
};

} // namespace Orvex::Tests
