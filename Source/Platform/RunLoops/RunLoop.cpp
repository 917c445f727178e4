/*
 * Drives one thread's work in turns: queued messages first, then due timers, then the input pump,
 * with the counts added up so that callers know whether anything happened. RunOnce sleeps between
 * two turns if the first found nothing, while RunUntilIdle repeats turns and never sleeps. The
 * timer list holds one entry and one reference per timer, whatever the number of modes, and
 * entries leave it through Drop alone. Callbacks may change that list while a turn is running, so
 * firing works on a retained snapshot.
 */
#include "Platform/RunLoops/RunLoop.h"

#include "Platform/Objects/AutoreleasePool.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/PerformQueue.h"
#include "Platform/RunLoops/ThreadState.h"
#include "Platform/RunLoops/Timer.h"

#include <algorithm>
#include <chrono>

namespace Platform::RunLoops {

const char* const DefaultRunLoopMode = "kCFRunLoopDefaultMode";

namespace {

// Waits longer than a day are cut to a day: the caller runs the loop again.
constexpr double LongestWaitSeconds = 86400.0;

// Negative waits become 0, so an overdue timer gives a deadline of now. The upper bound also keeps
// a huge wait from overflowing the clock's integer duration.
CPerformQueue::CDeadline DeadlineIn(double seconds)
{
    const double wait = std::clamp(seconds, 0.0, LongestWaitSeconds);
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
}

} // namespace

CRunLoop* CRunLoop::GetCurrent()
{
    return &CThreadState::Get().GetRunLoop();
}

CRunLoop::CRunLoop(std::shared_ptr<CPerformQueue> queue) : m_Queue(std::move(queue))
{
}

CRunLoop::~CRunLoop()
{
    // Each Drop erases one entry, which is what ends this loop.
    while (!m_Timers.empty())
        Drop(m_Timers.back().timer);
}

void CRunLoop::AddTimer(CRunLoopTimer* timer, const char* mode)
{
    if (timer == nullptr || mode == nullptr || !timer->IsValid())
        return;
    if (timer->m_RunLoop != nullptr && timer->m_RunLoop != this)
        return;
    // A timer already in the list only gains a mode: a second entry would take a second reference
    // and fire it twice. Modes compare by their text, not by pointer.
    for (STimerEntry& entry : m_Timers)
    {
        if (entry.timer != timer)
            continue;
        if (std::find(entry.modes.begin(), entry.modes.end(), mode) == entry.modes.end())
            entry.modes.emplace_back(mode);
        return;
    }
    timer->Retain();
    timer->m_RunLoop = this;
    m_Timers.push_back(STimerEntry{timer, {mode}});
}

void CRunLoop::RemoveTimer(CRunLoopTimer* timer, const char* mode)
{
    if (timer == nullptr || mode == nullptr)
        return;
    for (STimerEntry& entry : m_Timers)
    {
        if (entry.timer != timer)
            continue;
        entry.modes.erase(std::remove(entry.modes.begin(), entry.modes.end(), mode), entry.modes.end());
        // Drop erases the element that `entry` refers to, so the loop must be left right after it.
        // The timer stays valid and can be added again.
        if (entry.modes.empty())
            Drop(timer);
        return;
    }
}

bool CRunLoop::ContainsTimer(const CRunLoopTimer* timer, const char* mode) const
{
    if (mode == nullptr)
        return false;
    for (const STimerEntry& entry : m_Timers)
        if (entry.timer == timer)
            return std::find(entry.modes.begin(), entry.modes.end(), mode) != entry.modes.end();
    return false;
}

bool CRunLoop::RunOnce(const char* mode, double maxWaitSeconds)
{
    if (RunTurn(mode) > 0)
        return true;
    CPerformQueue::CDeadline deadline = DeadlineIn(maxWaitSeconds);
    double fireDate = 0.0;
    // The earlier deadline wins: with a maximum wait of 5 seconds and a timer due in 2, the sleep
    // lasts at most 2.
    if (!IsTestClockInUse() && GetNextFireDate(mode, fireDate))
        deadline = std::min(deadline, DeadlineIn(fireDate - GetAbsoluteTime()));
    if (m_InputFd >= 0)
        m_Queue->WaitForMessageOrInput(deadline, m_InputFd);
    else
        m_Queue->WaitForMessage(deadline);
    return RunTurn(mode) > 0;
}

int CRunLoop::RunUntilIdle(const char* mode)
{
    int total = 0;
    // Work that a turn queues is picked up by the next one, so this ends only if messages, timers
    // and pump all come to rest.
    for (int ran = RunTurn(mode); ran > 0; ran = RunTurn(mode))
        total += ran;
    return total;
}

int CRunLoop::RunTurn(const char* mode)
{
    int ran = 0;
    // The queue is emptied once, up front: a message that queues another leaves it for the next
    // turn, so timers and input still get their share.
    for (const CPerformQueue::SPerform& perform : m_Queue->TakeAll())
    {
        m_Queue->Run(perform);
        ++ran;
    }
    ran += FireDueTimers(mode);
    // Last, so that what the turn's drawing read from the display waits in
    // no buffer while the loop sleeps on the descriptor.
    if (m_InputPump)
        ran += m_InputPump();
    return ran;
}

void CRunLoop::SetInputSource(int fd, std::function<int()> pump)
{
    // Descriptor and pump are set and cleared together, since RunOnce tests the one and RunTurn
    // the other.
    if (fd < 0 || !pump)
    {
        m_InputFd = -1;
        m_InputPump = nullptr;
        return;
    }
    m_InputFd = fd;
    m_InputPump = std::move(pump);
}

int CRunLoop::FireDueTimers(const char* mode)
{
    if (mode == nullptr)
        return 0;
    const double now = GetAbsoluteTime();
    std::vector<CRunLoopTimer*> due;
    for (const STimerEntry& entry : m_Timers)
        if (entry.timer->GetNextFireDate() <= now && ContainsTimer(entry.timer, mode))
        {
            // This reference keeps the timer alive even if a callback makes the loop and its owner
            // let go of it.
            entry.timer->Retain();
            due.push_back(entry.timer);
        }
    // Timers with equal dates keep the order they were added in. At 10.0, timers due at 9.5 and
    // 9.0 fire as 9.0, then 9.5.
    std::stable_sort(due.begin(), due.end(), [](const CRunLoopTimer* a, const CRunLoopTimer* b) {
        return a->GetNextFireDate() < b->GetNextFireDate();
    });

    int fired = 0;
    for (CRunLoopTimer* timer : due)
    {
        // An earlier callback of this turn may have taken it out.
        if (timer->IsValid() && ContainsTimer(timer, mode))
        {
            // Rescheduled before the callback, so that a repeating timer already shows its next
            // date there and is not due again if the callback runs the loop.
            const bool repeats = timer->Reschedule(now);
            const std::size_t pool = Objects::PushAutoreleasePool();
            timer->m_Callback(timer, timer->m_Info);
            Objects::PopAutoreleasePool(pool);
            if (!repeats)
                timer->Invalidate();
            ++fired;
        }
        timer->Release();
    }
    return fired;
}

bool CRunLoop::GetNextFireDate(const char* mode, double& date) const
{
    bool found = false;
    // `date` is written only when a timer of the mode is found; otherwise the caller's value
    // stays.
    for (const STimerEntry& entry : m_Timers)
        if (ContainsTimer(entry.timer, mode) && (!found || entry.timer->GetNextFireDate() < date))
        {
            date = entry.timer->GetNextFireDate();
            found = true;
        }
    return found;
}

void CRunLoop::Drop(CRunLoopTimer* timer)
{
    const auto entry = std::find_if(m_Timers.begin(), m_Timers.end(),
                                    [timer](const STimerEntry& candidate) { return candidate.timer == timer; });
    if (entry == m_Timers.end())
        return;
    // The entry goes and the back pointer is cleared before the release, which may delete the
    // timer.
    m_Timers.erase(entry);
    timer->m_RunLoop = nullptr;
    timer->Release();
}

} // namespace Platform::RunLoops
