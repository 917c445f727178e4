#pragma once

#include "Platform/Objects/Runtime.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace Platform::RunLoops {

/// The messages performed on one thread and not yet run, shared by the
/// thread's run loop (which runs them) and its thread object (through which
/// any thread queues them). Closed when the thread ends: what is queued then
/// is dropped and nothing more is taken.
/// Thread: any. Real-time safe: no.
/// Ownership: a queued message holds one reference to its target and argument.
class CPerformQueue
{
public:
    struct SPerform
    {
        Objects::id target;
        Objects::SEL selector;
        Objects::id argument;
        std::uint64_t ticket;
    };

    using CDeadline = std::chrono::steady_clock::time_point;

    CPerformQueue() = default;
    CPerformQueue(const CPerformQueue&) = delete;
    CPerformQueue& operator=(const CPerformQueue&) = delete;
    ~CPerformQueue();

    /// Queues a message (retaining target and argument) and wakes the thread;
    /// returns its ticket, or 0 (nothing retained) when the queue is closed.
    std::uint64_t Add(Objects::id target, Objects::SEL selector, Objects::id argument);
    /// Returns once the message of `ticket` has run or was dropped.
    void WaitUntilDone(std::uint64_t ticket);

    /// Takes every queued message, oldest first.
    std::deque<SPerform> TakeAll();
    /// Runs a taken message on the calling thread, gives back its references
    /// and tells its waiter.
    void Run(const SPerform& perform);
    /// Sends the message on the calling thread, inside an autorelease pool:
    /// with the argument when the target's method takes one object, without
    /// one when it takes none and the argument is null.
    static void Deliver(Objects::id target, Objects::SEL selector, Objects::id argument);
    /// Waits until a message is queued or the deadline passes.
    void WaitForMessage(CDeadline deadline);
    /// Waits until a message is queued, the file descriptor `fd` is readable
    /// or the deadline passes (to the millisecond).
    void WaitForMessageOrInput(CDeadline deadline, int fd);

    /// Drops every queued message, wakes every waiter, and takes no more.
    void Close();
    bool IsClosed() const;

private:
    mutable std::mutex m_Lock;
    std::condition_variable m_Queued;
    std::condition_variable m_Done;
    std::deque<SPerform> m_Messages;
    std::uint64_t m_LastTicket = 0;
    std::uint64_t m_LastDone = 0; // messages run in ticket order
    bool m_Closed = false;
    int m_WakeFd = -1; // an eventfd, made by the first wait on input
};

} // namespace Platform::RunLoops
