#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/ThreadInvoker.h"

#include <memory>
#include <utility>

namespace Orvex::System {

/// A command that does its work later: `Execute` posts a call of a member of
/// T to a thread invoker and returns at once, so that the member runs after
/// the event that triggered it (a menu that a mouse click asks for runs after
/// the click). A call still queued when the command is destroyed does
/// nothing, so the target may go while the invoker still holds the call.
/// Without an invoker, `Execute` does nothing.
/// Thread: `Execute` any; the member runs on the invoker's thread, which must
/// also be the thread that destroys the command. Real-time safe: no (posting
/// allocates).
/// Ownership: the target and the invoker are borrowed; the target must
/// outlive the command.
template <class T>
class TAsyncCommand : public virtual Core::ICommand
{
public:
    using Method = void (T::*)();

    TAsyncCommand(T* target, Method method, IThreadInvoker* invoker)
        : m_Command(std::make_shared<Core::TCommand<T>>(target, method)), m_Invoker(invoker)
    {
    }
    TAsyncCommand(const TAsyncCommand&) = delete;
    TAsyncCommand& operator=(const TAsyncCommand&) = delete;
    ~TAsyncCommand() override = default;

    void SetInvoker(IThreadInvoker* invoker) { m_Invoker = invoker; }
    IThreadInvoker* GetInvoker() const { return m_Invoker; }

    void Execute() override
    {
        if (m_Invoker != nullptr)
            m_Invoker->Post(new CQueuedCall(m_Command), true);
    }

private:
    /// The call in the invoker's queue: it reaches the member only while the
    /// command that posted it lives.
    class CQueuedCall : public virtual Core::ICommand
    {
    public:
        explicit CQueuedCall(std::weak_ptr<Core::TCommand<T>> command) : m_Command(std::move(command)) {}

        void Execute() override
        {
            if (const std::shared_ptr<Core::TCommand<T>> command = m_Command.lock())
                command->Execute();
        }

    private:
        std::weak_ptr<Core::TCommand<T>> m_Command;
    };

    std::shared_ptr<Core::TCommand<T>> m_Command;
    IThreadInvoker* m_Invoker;
};

} // namespace Orvex::System
