/*
 * Carries messages from any thread to the thread that runs them. Add queues a message and returns
 * a ticket; the running thread sleeps in one of the two waits, empties the queue with TakeAll and
 * passes each message to Run, which delivers it and marks its ticket done for WaitUntilDone. The
 * lock guards the queue, the tickets, the closed flag and the wake descriptor, and it is not held
 * while messages are delivered or objects released, so that code may call back into the queue.
 * Close ends all waiting and drops what is still queued.
 */
#include "Platform/RunLoops/PerformQueue.h"

#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Platform::RunLoops {

using namespace Objects;

CPerformQueue::~CPerformQueue()
{
    if (m_WakeFd >= 0)
        close(m_WakeFd);
}

// Returns 0 once the queue is closed. Real tickets start above that, and WaitUntilDone(0) returns
// at once.
std::uint64_t CPerformQueue::Add(id target, SEL selector, id argument)
{
    std::uint64_t ticket = 0;
    int wake = -1;
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Closed)
            return 0;
        ticket = ++m_LastTicket;
        // Both objects are retained before the lock is let go, so the running thread cannot
        // deliver and release the message before the queue holds its own references.
        m_Messages.push_back(SPerform{Retain(target), selector, Retain(argument), ticket});
        wake = m_WakeFd;
    }
    // The running thread may be asleep on the condition variable or in poll, so both are
    // signalled.
    m_Queued.notify_all();
    if (wake >= 0)
        eventfd_write(wake, 1);
    return ticket;
}

void CPerformQueue::WaitUntilDone(std::uint64_t ticket)
{
    std::unique_lock<std::mutex> guard(m_Lock);
    // Close ends the wait too, so a return does not prove that the message ran. The thread that
    // runs the queue must not wait here for a ticket it has yet to run, as it would block the very
    // work it waits for.
    m_Done.wait(guard, [this, ticket] { return m_Closed || m_LastDone >= ticket; });
}

std::deque<CPerformQueue::SPerform> CPerformQueue::TakeAll()
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    std::deque<SPerform> taken;
    // Messages added during delivery go to the emptied queue and wait for the next call. Those
    // taken are beyond the reach of Close: the caller must Run each to have its objects released.
    taken.swap(m_Messages);
    return taken;
}

void CPerformQueue::Deliver(id target, SEL selector, id argument)
{
    // The pool frees what the method autoreleases as soon as the message is done, not when some
    // outer pool ends.
    const std::size_t pool = PushAutoreleasePool();
    const char* types = GetMethodTypes(GetObjectClass(target), selector);
    // The encoding stands for a void method with the receiver, the selector and one object
    // argument. Any other method is called without arguments, and only when no argument was given.
    if (types != nullptr && std::strcmp(types, "v@:@") == 0)
        Send<void(id)>(target, selector, argument);
    else if (argument == nullptr)
        Send<void()>(target, selector);
    PopAutoreleasePool(pool);
}

void CPerformQueue::Run(const SPerform& perform)
{
    Deliver(perform.target, perform.selector, perform.argument);
    // The references go before the ticket is marked done, so a thread returning from WaitUntilDone
    // finds the queue no longer holding the objects.
    Release(perform.target);
    Release(perform.argument);
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        // A single number covers all earlier tickets, so messages must be run in queue order:
        // running 5 before 4 would report 4 as done too early.
        m_LastDone = perform.ticket;
    }
    m_Done.notify_all();
}

void CPerformQueue::WaitForMessage(CDeadline deadline)
{
    std::unique_lock<std::mutex> guard(m_Lock);
    // The condition is tested before sleeping, so a message queued earlier is not missed. The wait
    // also ends at the deadline, with the queue perhaps still empty.
    m_Queued.wait_until(guard, deadline, [this] { return m_Closed || !m_Messages.empty(); });
}

void CPerformQueue::WaitForMessageOrInput(CDeadline deadline, int fd)
{
    int wake = -1;
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Closed || !m_Messages.empty())
            return;
        // Made on first use under the same lock as the test above: an Add either came before and
        // was seen there, or comes later and finds the descriptor. Non-blocking mode keeps the
        // read below from hanging when only fd or the timeout ended the poll.
        if (m_WakeFd < 0)
            m_WakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        wake = m_WakeFd;
    }
    // A message queued from here on writes the eventfd, so the poll sees it.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Rounding up turns 0.4 ms left into 1 ms, where 0 would make the caller spin until the
    // deadline. A deadline already past gives 0, and a very distant one is cut to INT_MAX, so poll
    // can return before it.
    const int timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
    pollfd watched[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    poll(watched, wake >= 0 ? 2 : 1, timeout);
    if (wake >= 0)
    {
        eventfd_t count = 0;
        // One read resets the counter however many messages were added; left unread, it would end
        // the next poll at once. No message is lost by it, since Add queues before it writes and
        // the next call checks the queue first.
        eventfd_read(wake, &count);
    }
}

void CPerformQueue::Close()
{
    std::deque<SPerform> dropped;
    int wake = -1;
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Closed = true;
        // The messages are moved out under the lock and released after it, because a last release
        // can run code that calls Add or IsClosed and would block on the held lock. A second Close
        // finds nothing to drop.
        dropped.swap(m_Messages);
        wake = m_WakeFd;
    }
    m_Done.notify_all();
    m_Queued.notify_all();
    if (wake >= 0)
        eventfd_write(wake, 1);
    for (const SPerform& perform : dropped)
    {
        Release(perform.target);
        Release(perform.argument);
    }
}

bool CPerformQueue::IsClosed() const
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    // A false answer may be outdated by the time the caller uses it, so Add tests the flag again
    // under its own lock.
    return m_Closed;
}

} // namespace Platform::RunLoops
