/*
 * Runs an entry function on a POSIX thread: Start passes the object itself to ThreadFunction,
 * which records the thread's handle and calls the entry, and Join waits for the end and forgets
 * the handle. Both threads share the atomic m_Id, whose value-initialised state means that there
 * is nothing to join or cancel. CCommandThread builds on this by giving its own static function as
 * the entry and itself as the context.
 */
#include "Orvex/Core/System/Thread.h"

#include <cerrno>

namespace Orvex::System {

CThread::CThread(Entry entry, void* context, bool start) : m_Context(context), m_Entry(entry)
{
    if (start)
        Start();
}

CThread::~CThread()
{
    m_Entry = nullptr;
}

int CThread::Start()
{
    ThreadId id{};
    const int result = pthread_create(&id, nullptr, &CThread::ThreadFunction, this);
    // Stored only on success, since a failed pthread_create leaves the handle undefined.
    if (result == 0)
        m_Id.store(id);
    return result;
}

int CThread::Cancel()
{
    const ThreadId id = m_Id.load();
    if (id == ThreadId{})
        return ESRCH;
    // Success means only that the request was made; the handle is kept, so the thread can still be
    // joined.
    return pthread_cancel(id);
}

bool CThread::IsCurrentThread() const
{
    const ThreadId id = m_Id.load();
    return id != ThreadId{} && IsSameThread(id, GetCurrentThreadId());
}

int CThread::Join(int timeoutMs)
{
    // pthread_join has no time-out, so Join(500) fails here without waiting.
    if (timeoutMs != -1)
        return ENOTSUP;
    ThreadId id = m_Id.load();
    if (id == ThreadId{})
        return ESRCH;
    const int result = JoinThread(id);
    // A joined handle may be handed to the next thread the process creates:
    // forget it, unless a new thread has been started meanwhile.
    if (result == 0)
        m_Id.compare_exchange_strong(id, ThreadId{});
    return result;
}

CThread::ThreadId CThread::GetCurrentThreadId()
{
    return pthread_self();
}

bool CThread::IsSameThread(ThreadId a, ThreadId b)
{
    return pthread_equal(a, b) != 0;
}

int CThread::JoinThread(ThreadId id)
{
    return pthread_join(id, nullptr);
}

void* CThread::ThreadFunction(void* object)
{
    auto* thread = static_cast<CThread*>(object);
    if (thread != nullptr)
    {
        thread->m_Id.store(GetCurrentThreadId());
        if (thread->m_Entry != nullptr)
            thread->m_Entry(thread->m_Context);
    }
    return nullptr;
}

// The base is told not to start: m_Command is constructed after it, and a thread started there
// could read the member too early.
CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool start)
    : CThread(&CCommandThread::ExecuteCommand, this, false),
      m_Command(command,
                owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed)
{
    if (start)
        Start();
}

CCommandThread::~CCommandThread() = default;

int CCommandThread::ExecuteCommand(void* context)
{
    auto* thread = static_cast<CCommandThread*>(context);
    if (thread != nullptr && thread->m_Command.Get() != nullptr)
        thread->m_Command.Get()->Execute();
    return 0;
}

} // namespace Orvex::System
