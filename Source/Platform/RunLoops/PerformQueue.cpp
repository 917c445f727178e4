#include "Platform/RunLoops/PerformQueue.h"

#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/Object.h"

#include <cstring>

namespace Platform::RunLoops {

using namespace Objects;

std::uint64_t CPerformQueue::Add(id target, SEL selector, id argument)
{
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Closed)
            return 0;
        m_Messages.push_back(SPerform{Retain(target), selector, Retain(argument), ++m_LastTicket});
    }
    m_Queued.notify_all();
    return m_LastTicket;
}

void CPerformQueue::WaitUntilDone(std::uint64_t ticket)
{
    std::unique_lock<std::mutex> guard(m_Lock);
    m_Done.wait(guard, [this, ticket] { return m_Closed || m_LastDone >= ticket; });
}

std::deque<CPerformQueue::SPerform> CPerformQueue::TakeAll()
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    std::deque<SPerform> taken;
    taken.swap(m_Messages);
    return taken;
}

void CPerformQueue::Deliver(id target, SEL selector, id argument)
{
    const std::size_t pool = PushAutoreleasePool();
    const char* types = GetMethodTypes(GetObjectClass(target), selector);
    if (types != nullptr && std::strcmp(types, "v@:@") == 0)
        Send<void(id)>(target, selector, argument);
    else if (argument == nullptr)
        Send<void()>(target, selector);
    PopAutoreleasePool(pool);
}

void CPerformQueue::Run(const SPerform& perform)
{
    Deliver(perform.target, perform.selector, perform.argument);
    Release(perform.target);
    Release(perform.argument);
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_LastDone = perform.ticket;
    }
    m_Done.notify_all();
}

void CPerformQueue::WaitForMessage(CDeadline deadline)
{
    std::unique_lock<std::mutex> guard(m_Lock);
    m_Queued.wait_until(guard, deadline, [this] { return m_Closed || !m_Messages.empty(); });
}

void CPerformQueue::Close()
{
    std::deque<SPerform> dropped;
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Closed = true;
        dropped.swap(m_Messages);
    }
    m_Done.notify_all();
    m_Queued.notify_all();
    for (const SPerform& perform : dropped)
    {
        Release(perform.target);
        Release(perform.argument);
    }
}

bool CPerformQueue::IsClosed() const
{
    const std::lock_guard<std::mutex> guard(m_Lock);
    return m_Closed;
}

} // namespace Platform::RunLoops
