/*
 * Keeps posted commands in a list that is drained when the pacing timer executes this object,
 * while Invoke bypasses the list. The list lock is held just long enough to add, take or swap
 * entries; the flush lock is held for a whole drain, which keeps CancelAll out until it ends.
 * m_Running lets Stop end a drain early.
 */
#include "Orvex/Core/System/ThreadInvokerSerializer.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int refreshMs)
    : m_Timer(timer), m_Target(target), m_RefreshMs(refreshMs)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    CancelAll();
}

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool owned)
{
    return m_Target->Invoke(command, owned);
}

bool CThreadInvokerSerializer::Post(Core::ICommand* command, bool owned)
{
    if (command == nullptr)
        return false;
    auto pending = std::make_unique<Core::TOwnership<Core::ICommand>>(
        command, owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed);
    Core::CAutoLock guard(&m_ListLock);
    m_Pending.push_back(std::move(pending));
    return true;
}

void CThreadInvokerSerializer::Execute()
{
    Core::CAutoLock flushGuard(&m_FlushLock);
    // Tested before each command, so that after a Stop the current command finishes and the rest
    // stay listed.
    while (m_Running)
    {
        // Lives for one pass: an owned command is deleted before the next one is taken, with the
        // list lock free.
        CPendingCommand pending = TakeFirst();
        if (!pending)
            return;
        // Runs outside the list lock, so that it may post again.
        pending->Get()->Execute();
    }
}

void CThreadInvokerSerializer::SetRefreshTime(int ms)
{
    if (ms == m_RefreshMs)
        return;
    m_RefreshMs = ms;
    if (m_Running)
    {
        Stop();
        Start();
    }
}

int CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_RefreshMs;
}

void CThreadInvokerSerializer::Start()
{
    // Set before the timer starts, because a tick that finds it false runs nothing.
    m_Running = true;
    m_Timer->StartTimer(m_RefreshMs, this);
}

void CThreadInvokerSerializer::Stop()
{
    m_Running = false;
    Core::ICommand* self = this;
    m_Timer->StopTimer(self, false);
}

void CThreadInvokerSerializer::CancelAll()
{
    // Declared ahead of the locked block so that it outlives both guards.
    std::deque<CPendingCommand> cancelled;
    {
        Core::CAutoLock flushGuard(&m_FlushLock);
        Core::CAutoLock listGuard(&m_ListLock);
        cancelled.swap(m_Pending);
    }
    // Owned commands are deleted here, outside the locks: their destructors may
    // post again.
}

CThreadInvokerSerializer::CPendingCommand CThreadInvokerSerializer::TakeFirst()
{
    Core::CAutoLock guard(&m_ListLock);
    if (m_Pending.empty())
        return nullptr;
    CPendingCommand first = std::move(m_Pending.front());
    m_Pending.pop_front();
    return first;
}

} // namespace Orvex::System
