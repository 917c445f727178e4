/*
 * Ties each thread to a lazily made state whose queue is shared by its run loop and its thread
 * object. PerformSelector reaches another thread through that queue, which outlives the state for
 * as long as a thread object still holds it.
 */
#include "Platform/RunLoops/Thread.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Runtime.h"
#include "Platform/RunLoops/ThreadState.h"

namespace Platform::RunLoops {

using namespace Objects;

CThreadState& CThreadState::Get()
{
    thread_local CThreadState state;
    return state;
}

CThreadState::CThreadState()
    : m_Queue(std::make_shared<CPerformQueue>()), m_RunLoop(m_Queue),
      m_Thread(static_cast<CThread*>(CreateInstance(CThread::GetClass())))
{
    m_Thread->m_Queue = m_Queue;
}

CThreadState::~CThreadState()
{
    // Closing comes first, so that threads waiting on a message are woken. The run loop member is
    // destroyed after this body and drops its timers then.
    m_Queue->Close();
    Release(m_Thread);
}

Class CThread::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CThread>(CObject::GetRootClass(), "NSThread");
    return cls;
}

CThread* CThread::GetCurrent()
{
    return CThreadState::Get().GetThread();
}

bool CThread::IsFinished() const
{
    return m_Queue == nullptr || m_Queue->IsClosed();
}

void PerformSelector(id target, SEL selector, CThread* thread, id argument, bool wait)
{
    if (target == nullptr || selector == nullptr || thread == nullptr || thread->m_Queue == nullptr)
        return;
    // Waiting on the own queue would never return, as this thread is the one that must run it. The
    // direct call overtakes messages already queued.
    if (wait && thread == CThread::GetCurrent())
    {
        CPerformQueue::Deliver(target, selector, argument);
        return;
    }
    const std::uint64_t ticket = thread->m_Queue->Add(target, selector, argument);
    if (wait && ticket != 0)
        thread->m_Queue->WaitUntilDone(ticket);
}

} // namespace Platform::RunLoops
