#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/Event.h"
#include "Orvex/Core/System/PreciseCPUWatch.h"
#include "Orvex/Core/System/Thread.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/Core/System/TimerSerializer.h"
#include "Orvex/Core/System/WaitableEvent.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

namespace Orvex::System {

/// A thread of its own that executes the commands other threads hand to it and
/// runs periodic timers.
///
/// Invoke queues at the front and waits (latest caller first); Post queues at
/// the back. The loop alternates one queued command and one due timer tick while
/// either exists, and sleeps until the next timer is due or until it is woken. A
/// tick becomes due when its period has elapsed since its previous tick started;
/// lateness is not made up. No command or tick runs while a container lock is
/// held, and a command running on the loop may use every operation on its own
/// loop (Invoke then runs inline, Stop ends the loop after the command).
///
/// Invoke returns false without running the command when the loop is not
/// running, stops before it reaches the command, or is being destroyed; posts
/// made while the loop is stopped wait for the next Start.
/// Thread: any for every operation (the destructor: any but the loop's own).
/// Real-time safe: no (queues allocate; Invoke, Stop and StopTimer wait).
/// Ownership: queued commands with `owned` belong to the loop until they ran or
/// are discarded; timer commands are borrowed. Units: milliseconds.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    /// Builds the loop; nothing runs until Start.
    CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    /// Runs `command` on the loop thread and returns once it has run (inline on
    /// the loop thread). False, with an owned command deleted, when it cannot run.
    bool Invoke(Core::ICommand* command, bool owned) override;
    /// Queues `command` at the back and returns at once, even on the loop thread.
    /// False, with an owned command deleted, once the loop is being destroyed.
    bool Post(Core::ICommand* command, bool owned) override;
    /// Stops the loop and waits for its thread to end; then discards the queued
    /// commands without running them and drops the timers (their commands are
    /// not deleted).
    ~CMessageLoop() override;
    /// Runs `command` every `periodMs` on the loop thread; a command with a timer
    /// is restarted with the new period from now, and a tick it had due is dropped.
    void StartTimer(int periodMs, Core::ICommand* command) override;
    /// Stops the command's timer. When it returns, no tick of that timer runs any
    /// more, except when it is called from that tick itself, which finishes.
    void StopTimer(Core::ICommand*& command, bool release) override;

    /// Starts the loop thread and returns once it runs; true when it runs. Called
    /// on the loop thread after Stop, it cancels the stop.
    bool Start();
    /// Ends the loop and waits for its thread, unless called on the loop thread:
    /// the loop then ends after the running command returns (its thread is
    /// joined by the next Start, Stop from another thread, or the destructor).
    void Stop();
    bool IsRunning() const;

    /// The loop's own serializer of timers; use it on the loop thread only.
    CTimerSerializer& GetTimerSerializer();

private:
    /// The completion of a synchronous call, on the caller's stack.
    struct SInvocation
    {
        CEvent done{false};
        bool ran = false;
    };

    struct SQueuedCommand
    {
        SQueuedCommand(Core::ICommand* queued, bool owned, SInvocation* invocation);

        Core::TOwnership<Core::ICommand> command;
        SInvocation* done;
    };

    struct STimerEntry
    {
        CPreciseCPUWatch watch;
        std::uint64_t period;
        Core::ICommand* command;
        // Stopped from inside its own tick: the loop frees it when the tick ends.
        bool orphaned = false;
    };

    using CQueuedCommand = std::unique_ptr<SQueuedCommand>;

    void Run();
    /// Runs the first queued command; false when there was none.
    bool RunNextCommand();
    /// Runs the first due tick; false when there was none.
    bool RunNextDueTimer();
    /// Moves the timers that are due to the due list; the wait until the next one.
    int ScanTimers();
    /// Releases the callers still waiting in Invoke, with false.
    void ReleaseWaitingCallers();
    /// Joins a thread whose loop has ended; the caller holds the thread lock.
    void JoinEndedThread();
    /// Takes the command's entry out of the timer containers; null when none.
    STimerEntry* DetachTimer(const Core::ICommand* command);
    void WaitUntilTickEnds(const STimerEntry* entry);
    bool IsLoopThread() const;

    static void ReleaseQueuedCommand(CQueuedCommand command);

    CCriticalSection m_QueueLock;
    std::deque<CQueuedCommand> m_Queue;
    // The loop no longer takes commands: it is being destroyed.
    bool m_Closed = false;

    std::unordered_map<const Core::ICommand*, std::unique_ptr<STimerEntry>> m_Timers;
    std::deque<STimerEntry*> m_DueTimers;
    // The entry whose tick runs, and the event set when a tick ends.
    STimerEntry* m_RunningTimer = nullptr;
    CEvent m_TickEnded{true};
    CCriticalSection m_TimerLock;

    std::atomic<bool> m_Run{false};
    std::atomic<bool> m_Active{false};
    CWaitableEvent m_WakeUp{false};
    CEvent m_Started{false};

    // Serialises Start, Stop and the destructor on other threads. The loop
    // thread never takes it, so it may be held while joining that thread.
    CCriticalSection m_ThreadLock;
    bool m_Joinable = false;
    CCommandThread m_Thread;

    CTimerSerializer m_TimerSerializer;
};

} // namespace Orvex::System
