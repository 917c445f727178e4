/*
 * Feeds one thread from two sources, a command queue and a set of periodic timers. The other
 * operations change a container under its lock and set m_WakeUp; Run drains commands and due
 * ticks, then ScanTimers collects newly due timers and yields the next sleep. m_Run is the request
 * to keep looping, m_Active tells that Run is executing. Callers blocked in Invoke are released
 * either by their command's completion or by the clean-up when the loop ends.
 */
#include "Orvex/Core/System/MessageLoop.h"

#include "Orvex/Core/AutoLock.h"

#include <algorithm>
#include <limits>

namespace Orvex::System {

namespace {

Core::TOwnership<Core::ICommand>::Flag OwnershipFlag(bool owned)
{
    return owned ? Core::TOwnership<Core::ICommand>::Owned : Core::TOwnership<Core::ICommand>::Borrowed;
}

} // namespace

CMessageLoop::SQueuedCommand::SQueuedCommand(Core::ICommand* queued, bool owned, SInvocation* invocation)
    : command(queued, OwnershipFlag(owned)), done(invocation)
{
}

CMessageLoop::CMessageLoop()
    : m_Thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false), m_TimerSerializer(this)
{
}

CMessageLoop::~CMessageLoop()
{
    {
        // Closing comes first: Post tests the flag under this lock, so nothing can enter the queue
        // after the swap below.
        Core::CAutoLock guard(&m_QueueLock);
        m_Closed = true;
    }
    Stop();
    std::deque<CQueuedCommand> queued;
    {
        Core::CAutoLock guard(&m_QueueLock);
        // Swapped out so that the destructors of owned commands run without the queue lock.
        queued.swap(m_Queue);
    }
    for (CQueuedCommand& command : queued)
        ReleaseQueuedCommand(std::move(command));
    Core::CAutoLock guard(&m_TimerLock);
    m_DueTimers.clear();
    m_Timers.clear();
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool owned)
{
    if (command == nullptr)
        return false;
    // Queueing and waiting here would block the one thread that could run the command.
    if (IsLoopThread())
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    SInvocation invocation;
    bool accepted = false;
    {
        // m_Run is tested under the queue lock, which ReleaseWaitingCallers takes after the loop
        // has seen m_Run false. An entry pushed before that pass is found by it; a call after it
        // sees false and is refused.
        Core::CAutoLock guard(&m_QueueLock);
        // Nobody would run it: the caller would wait for ever.
        if (!m_Closed && m_Run)
        {
            m_Queue.push_front(std::make_unique<SQueuedCommand>(command, owned, &invocation));
            accepted = true;
        }
    }
    if (!accepted)
    {
        if (owned)
            delete command;
        return false;
    }
    m_WakeUp.Set();
    invocation.done.Wait(-1);
    return invocation.ran;
}

bool CMessageLoop::Post(Core::ICommand* command, bool owned)
{
    if (command == nullptr)
        return false;
    auto queued = std::make_unique<SQueuedCommand>(command, owned, nullptr);
    {
        Core::CAutoLock guard(&m_QueueLock);
        if (m_Closed)
            return false; // `queued` deletes an owned command
        m_Queue.push_back(std::move(queued));
    }
    m_WakeUp.Set();
    return true;
}

void CMessageLoop::StartTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr)
        return;
    auto entry = std::make_unique<STimerEntry>();
    entry->watch.Start();
    entry->period = entry->watch.MsToTicks(periodMs);
    entry->command = command;
    {
        Core::CAutoLock guard(&m_TimerLock);
        // The lookup creates an empty slot for a new command, so a null pointer means there is no
        // timer yet. An existing entry is updated in place, because m_RunningTimer may point to
        // it.
        std::unique_ptr<STimerEntry>& existing = m_Timers[command];
        if (existing)
        {
            existing->period = entry->period;
            existing->watch.Start();
            const auto due = std::find(m_DueTimers.begin(), m_DueTimers.end(), existing.get());
            if (due != m_DueTimers.end())
                m_DueTimers.erase(due);
        }
        else
        {
            existing = std::move(entry);
        }
    }
    m_WakeUp.Set();
}

void CMessageLoop::StopTimer(Core::ICommand*& command, bool release)
{
    STimerEntry* entry = nullptr;
    {
        Core::CAutoLock guard(&m_TimerLock);
        // Once detached, the entry cannot become due again; only a tick that is already running
        // can still use it.
        entry = DetachTimer(command);
        // Waiting for the tick from inside it would never end, since m_RunningTimer changes only
        // after the command returns. RunNextDueTimer deletes the entry instead.
        if (entry != nullptr && entry == m_RunningTimer && IsLoopThread())
        {
            entry->orphaned = true;
            entry = nullptr;
        }
    }
    if (entry != nullptr)
    {
        WaitUntilTickEnds(entry);
        delete entry;
    }
    // Comes after the wait, so that a tick on the loop thread is not still executing the command.
    // It applies even when the command had no timer.
    if (release && command != nullptr)
    {
        delete command;
        command = nullptr;
    }
}

bool CMessageLoop::Start()
{
    if (IsLoopThread())
    {
        m_Run = true;
        return true;
    }
    Core::CAutoLock guard(&m_ThreadLock);
    if (m_Joinable)
    {
        if (m_Run)
            return true;
        // The old loop must be gone before m_Run becomes true again, or it would read the new
        // value and carry on.
        JoinEndedThread();
    }
    m_Started.Reset();
    m_Run = true;
    if (m_Thread.Start() != 0)
    {
        m_Run = false;
        return false;
    }
    m_Joinable = true;
    m_Started.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    m_Run = false;
    m_WakeUp.Set();
    if (IsLoopThread())
        return;
    Core::CAutoLock guard(&m_ThreadLock);
    // Another thread may have restarted the loop before this one got the lock; joining then would
    // wait for a loop that nobody has stopped.
    if (m_Joinable && !m_Run)
        JoinEndedThread();
}

bool CMessageLoop::IsRunning() const
{
    return m_Active;
}

CTimerSerializer& CMessageLoop::GetTimerSerializer()
{
    return m_TimerSerializer;
}

void CMessageLoop::Run()
{
    // Set before m_Started, so that IsRunning is already true when Start returns, unless the loop
    // has ended meanwhile.
    m_Active = true;
    m_Started.Set();
    // Looks at the queue and the timers at once: what a restarted loop kept
    // from before has no wake-up waiting for it.
    int waitMs = 0;
    for (;;)
    {
        m_WakeUp.Wait(waitMs);
        // One queued command, then one due tick, while either exists.
        while (m_Run)
        {
            const bool ranCommand = RunNextCommand();
            if (RunNextDueTimer())
                continue;
            if (!ranCommand)
                break;
        }
        if (!m_Run)
            break;
        waitMs = ScanTimers();
        if (!m_Run)
            break;
    }
    ReleaseWaitingCallers();
    m_Active = false;
}

bool CMessageLoop::RunNextCommand()
{
    // An owned command is deleted when `queued` goes out of scope, which may be after the caller
    // of Invoke has resumed.
    CQueuedCommand queued;
    {
        Core::CAutoLock guard(&m_QueueLock);
        if (m_Queue.empty())
            return false;
        queued = std::move(m_Queue.front());
        m_Queue.pop_front();
    }
    queued->command.Get()->Execute();
    if (SInvocation* invocation = queued->done)
    {
        invocation->ran = true;
        // The caller returns from here on: its completion is not touched again.
        invocation->done.Set();
    }
    return true;
}

bool CMessageLoop::RunNextDueTimer()
{
    STimerEntry* entry = nullptr;
    Core::ICommand* command = nullptr;
    {
        Core::CAutoLock guard(&m_TimerLock);
        if (m_DueTimers.empty())
            return false;
        entry = m_DueTimers.front();
        m_DueTimers.pop_front();
        // Restarted before the command runs, so periods count from start to start: with a period
        // of 100 ms and a tick of 30 ms, the next is due 70 ms after the tick ends. A tick of 250
        // ms leads to one late tick, not two.
        entry->watch.Start();
        m_RunningTimer = entry;
        m_TickEnded.Reset();
        command = entry->command;
    }
    // Runs without any timer lock, so that the command may start and stop
    // timers; StopTimer on other threads waits for the end of the tick instead.
    command->Execute();
    {
        Core::CAutoLock guard(&m_TimerLock);
        m_RunningTimer = nullptr;
        if (entry->orphaned)
            delete entry;
    }
    m_TickEnded.Set();
    return true;
}

int CMessageLoop::ScanTimers()
{
    constexpr std::uint64_t None = std::numeric_limits<std::uint64_t>::max();
    CPreciseCPUWatch scan;
    scan.Start();
    std::uint64_t next = None;
    {
        Core::CAutoLock guard(&m_TimerLock);
        for (const auto& [command, entry] : m_Timers)
        {
            // Signed, because an overdue timer has run past its period: 100 ticks of period with
            // 130 elapsed give -30, which would wrap to a huge wait if unsigned.
            std::int64_t remaining =
                static_cast<std::int64_t>(entry->period) - static_cast<std::int64_t>(entry->watch.GetElapsedTicks());
            if (remaining <= 0)
            {
                // A due timer stands still until its tick starts.
                entry->watch.Reset();
                m_DueTimers.push_back(entry.get());
                remaining = 0;
            }
            // Each timer is read at a different moment, so the scan time so far is added to count
            // all from the start of the scan. With 500 ticks remaining, read at 20, `next` is 520;
            // if the scan ends at 50, the wait is 470 ticks.
            next = std::min(next, static_cast<std::uint64_t>(remaining) + scan.GetElapsedTicks());
        }
        if (!m_DueTimers.empty())
            next = 0;
    }
    if (next == None)
        return -1;
    const std::uint64_t elapsed = scan.GetElapsedTicks();
    return scan.TicksToMs(next > elapsed ? next - elapsed : 0);
}

// Takes out only the entries with a waiting caller. Posted commands have no completion and stay
// queued in their order.
void CMessageLoop::ReleaseWaitingCallers()
{
    std::deque<CQueuedCommand> waiting;
    {
        Core::CAutoLock guard(&m_QueueLock);
        for (auto queued = m_Queue.begin(); queued != m_Queue.end();)
        {
            if ((*queued)->done != nullptr)
            {
                waiting.push_back(std::move(*queued));
                queued = m_Queue.erase(queued);
            }
            else
            {
                ++queued;
            }
        }
    }
    for (CQueuedCommand& queued : waiting)
        ReleaseQueuedCommand(std::move(queued));
}

void CMessageLoop::JoinEndedThread()
{
    m_Thread.Join(-1);
    m_Joinable = false;
}

CMessageLoop::STimerEntry* CMessageLoop::DetachTimer(const Core::ICommand* command)
{
    const auto found = m_Timers.find(command);
    if (found == m_Timers.end())
        return nullptr;
    // Released before the erase, which would otherwise delete the entry; the caller now owns it.
    // The due list holds plain pointers, so it must drop the entry too.
    STimerEntry* entry = found->second.release();
    m_Timers.erase(found);
    const auto due = std::find(m_DueTimers.begin(), m_DueTimers.end(), entry);
    if (due != m_DueTimers.end())
        m_DueTimers.erase(due);
    return entry;
}

void CMessageLoop::WaitUntilTickEnds(const STimerEntry* entry)
{
    // The event serves the ticks of every timer, so a wake-up may belong to another one; the
    // running entry is compared again under the lock after each wait.
    for (;;)
    {
        {
            Core::CAutoLock guard(&m_TimerLock);
            if (m_RunningTimer != entry)
                return;
        }
        m_TickEnded.Wait(-1);
    }
}

bool CMessageLoop::IsLoopThread() const
{
    return m_Thread.IsCurrentThread();
}

void CMessageLoop::ReleaseQueuedCommand(CQueuedCommand queued)
{
    // Read first, because the reset frees the object that holds this pointer.
    SInvocation* invocation = queued->done;
    // A caller told that its command did not run finds an owned one deleted.
    queued.reset();
    if (invocation != nullptr)
    {
        invocation->ran = false;
        invocation->done.Set();
    }
}

} // namespace Orvex::System
