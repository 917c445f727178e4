#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"

#include <atomic>
#include <deque>
#include <memory>

namespace Orvex::System {

/// Batches the commands that other threads post toward a thread: posted commands
/// wait in a list and run, in posting order, on the next tick of the pacing timer
/// (every refresh period). Synchronous calls go straight to the target invoker.
///
/// As a command it is the flush that the timer runs; as `IRefreshTime` it sets
/// the flush period.
/// Thread: Post, Invoke and CancelAll any; Start, Stop and SetRefreshTime the
/// thread on which the timer may be started and stopped; the flush runs on the
/// timer's thread. Real-time safe: no (Post allocates). Units: milliseconds.
/// Ownership: target and timer are borrowed; a posted command with `owned` is
/// deleted after it ran or when it is cancelled.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    /// Stopped, with an empty list.
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int refreshMs);
    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;
    /// Cancels the pending commands; the owner stops the serializer first.
    ~CThreadInvokerSerializer() override;

    /// The target's Invoke: synchronous calls are never batched.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// Appends the command to the list; it runs at the next flush. False only for
    /// a null command.
    bool Post(Core::ICommand* command, bool owned) override;

    /// The flush: runs the pending commands, those posted meanwhile included.
    void Execute() override;

    void SetRefreshTime(int ms) override;
    int GetRefreshTime() const override;

    /// Starts the pacing timer with the refresh period.
    void Start();
    /// Stops the pacing timer; pending commands wait for the next Start.
    void Stop();
    /// Releases every pending command without running it.
    void CancelAll();

private:
    using CPendingCommand = std::unique_ptr<Core::TOwnership<Core::ICommand>>;

    /// The first pending command, or none.
    CPendingCommand TakeFirst();

    std::deque<CPendingCommand> m_Pending;
    ITimerProvider* m_Timer;
    IThreadInvoker* m_Target;
    CCriticalSection m_ListLock;
    // Keeps a flush and CancelAll apart. Order: flush lock, then list lock.
    CCriticalSection m_FlushLock;
    int m_RefreshMs;
    std::atomic<bool> m_Running{false};
};

} // namespace Orvex::System
