#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ThreadInvoker.h"

#include <deque>
#include <memory>

namespace Orvex::System {

/// Runs the commands posted to it at the target thread's next turn, in posting
/// order, without waiting for any pacing: one flush posted to the target runs
/// them all, those posted meanwhile included. A flush that arrives after the
/// invoker is gone does nothing, and CancelAll drops what is pending, so the
/// owner decides when posted commands may no longer run.
/// Thread: Post and Invoke any; CancelAll and destruction the target's.
/// Real-time safe: no (Post allocates). Ownership: the target is borrowed; a
/// posted command with `owned` is deleted after it ran or when it is dropped.
class CNextTurnInvoker : public IThreadInvoker
{
public:
    explicit CNextTurnInvoker(IThreadInvoker* target);
    CNextTurnInvoker(const CNextTurnInvoker&) = delete;
    CNextTurnInvoker& operator=(const CNextTurnInvoker&) = delete;
    /// Drops the pending commands.
    ~CNextTurnInvoker() override;

    /// The target's Invoke.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// Queues the command for the next turn. False, with the pending commands
    /// dropped at once, when the target takes no more commands.
    bool Post(Core::ICommand* command, bool owned) override;

    /// Releases every pending command without running it.
    void CancelAll();

private:
    using CPendingCommand = std::unique_ptr<Core::TOwnership<Core::ICommand>>;

    /// What a posted flush reaches, while the invoker lives.
    struct SPending
    {
        CCriticalSection lock;
        std::deque<CPendingCommand> commands;
        bool flushPosted = false;

        /// Runs the commands one by one, outside the lock, so that they may
        /// post again.
        void Flush();
        /// The first pending command, or none (and no flush posted any more).
        CPendingCommand TakeFirst();
        /// Empties the list, for the caller to delete outside the lock: the
        /// commands' destructors may post again.
        std::deque<CPendingCommand> TakeAll();
    };

    class CFlush;

    IThreadInvoker* m_Target;
    std::shared_ptr<SPending> m_Pending = std::make_shared<SPending>();
};

} // namespace Orvex::System
