/*
 * Gathers posted commands in a list and has a single CFlush, posted to the target, run them in
 * order, so that a burst of posts costs the target one post. The flushPosted flag shares the
 * list's lock: the Post that finds it false sends a flush, and the TakeFirst that finds the list
 * empty clears it. The flush refers to the list only weakly, so it may outlive the invoker.
 */
#include "Orvex/Core/System/NextTurnInvoker.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::System {

class CNextTurnInvoker::CFlush : public Core::ICommand
{
public:
    explicit CFlush(std::weak_ptr<SPending> pending) : m_Pending(std::move(pending)) {}

    void Execute() override
    {
        // Holds the list for the whole flush, even if a command destroys the invoker meanwhile.
        if (std::shared_ptr<SPending> pending = m_Pending.lock())
            pending->Flush();
    }

private:
    std::weak_ptr<SPending> m_Pending;
};

CNextTurnInvoker::CNextTurnInvoker(IThreadInvoker* target) : m_Target(target)
{
}

CNextTurnInvoker::~CNextTurnInvoker()
{
    CancelAll();
}

bool CNextTurnInvoker::Invoke(Core::ICommand* command, bool owned)
{
    return m_Target->Invoke(command, owned);
}

bool CNextTurnInvoker::Post(Core::ICommand* command, bool owned)
{
    if (command == nullptr)
        return false;
    auto pending = std::make_unique<Core::TOwnership<Core::ICommand>>(
        command, owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed);
    bool postFlush = false;
    {
        Core::CAutoLock guard(&m_Pending->lock);
        m_Pending->commands.push_back(std::move(pending));
        // Read and set under one lock, so that of two concurrent posts just one sends a flush.
        postFlush = !m_Pending->flushPosted;
        m_Pending->flushPosted = true;
    }
    if (!postFlush || m_Target->Post(new CFlush(m_Pending), true))
        return true;
    {
        Core::CAutoLock guard(&m_Pending->lock);
        m_Pending->flushPosted = false;
    }
    CancelAll();
    return false;
}

void CNextTurnInvoker::CancelAll()
{
    // flushPosted keeps its value: a flush already under way finds the list empty and clears it.
    std::deque<CPendingCommand> dropped = m_Pending->TakeAll();
}

void CNextTurnInvoker::SPending::Flush()
{
    while (CPendingCommand command = TakeFirst())
        command->Get()->Execute();
}

CNextTurnInvoker::CPendingCommand CNextTurnInvoker::SPending::TakeFirst()
{
    Core::CAutoLock guard(&lock);
    if (commands.empty())
    {
        // Cleared under the lock that saw the list empty; otherwise a command posted in between
        // would wait without a flush.
        flushPosted = false;
        return nullptr;
    }
    CPendingCommand first = std::move(commands.front());
    commands.pop_front();
    return first;
}

std::deque<CNextTurnInvoker::CPendingCommand> CNextTurnInvoker::SPending::TakeAll()
{
    Core::CAutoLock guard(&lock);
    std::deque<CPendingCommand> all;
    all.swap(commands);
    return all;
}

} // namespace Orvex::System
