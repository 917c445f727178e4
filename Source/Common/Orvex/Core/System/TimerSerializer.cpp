/*
 * Drives a list of periodic commands from one provider timer that ticks at the base period. On
 * each tick Execute advances the entries' elapsed times and runs those that are due; StartTimer
 * and StopTimer adjust the base period and restart the provider timer when it changes. A base
 * period of -1 stands for an empty list. Entries removed during a tick are only marked, and the
 * outermost Execute erases them.
 */
#include "Orvex/Core/System/TimerSerializer.h"

#include <climits>

namespace Orvex::System {

namespace {

constexpr int PeriodStep = 10;

/// Up to the next multiple of 10 ms, at least 10; huge periods stay in range.
int RoundPeriod(int periodMs)
{
    if (periodMs < PeriodStep)
        return PeriodStep;
    // Computed in long long, as adding 9 near INT_MAX would overflow an int. For example, 25 gives
    // 34 / 10 * 10 = 30, and 30 stays 30.
    const long long rounded = (static_cast<long long>(periodMs) + PeriodStep - 1) / PeriodStep * PeriodStep;
    return rounded > INT_MAX ? INT_MAX / PeriodStep * PeriodStep : static_cast<int>(rounded);
}

// Euclid's algorithm: 20 and 30 become (30, 20), (20, 10), (10, 0), giving 10. When b is 0 it
// returns a.
int GreatestCommonDivisor(int a, int b)
{
    while (b != 0)
    {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider) : m_Provider(provider)
{
}

CTimerSerializer::~CTimerSerializer() = default;

void CTimerSerializer::Execute()
{
    // Copied because a command may change the base period; the whole tick counts with one value.
    const int basePeriod = m_BasePeriod;
    if (basePeriod <= 0)
        return;
    ++m_TickDepth;
    // Entries appended by a command wait for the next tick.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count && i < m_Entries.size(); ++i)
    {
        SEntry& entry = m_Entries[i];
        if (entry.removed)
            continue;
        // Due once no more than one base period is left: with period 30 and base 10, elapsed goes
        // to 10, then 20, and the third tick runs the command.
        if (entry.period - entry.elapsed > basePeriod)
        {
            entry.elapsed += basePeriod;
            continue;
        }
        entry.elapsed = 0;
        // The command may append to the list: `entry` is not used past this call.
        entry.command->Execute();
    }
    // A nested Execute leaves the purge to the outermost one, whose loop still depends on the
    // indexes.
    if (--m_TickDepth == 0)
        PurgeRemovedEntries();
}

void CTimerSerializer::StartTimer(int periodMs, Core::ICommand* command)
{
    if (command == nullptr)
        return;
    const int period = RoundPeriod(periodMs);
    m_Entries.push_back(SEntry{command, 0, period, false});
    // The old base already divides the other periods, so combining it with the new one is enough:
    // base 20 and period 50 give 10.
    ChangeBasePeriod(m_BasePeriod == -1 ? period : GreatestCommonDivisor(m_BasePeriod, period));
}

void CTimerSerializer::StopTimer(Core::ICommand*& command, bool release)
{
    const int index = FindEntry(command);
    if (index >= 0)
        RemoveEntry(index);
    if (release && command != nullptr)
    {
        // A command registered twice must not stay behind once it is deleted.
        for (int other = FindEntry(command); other >= 0; other = FindEntry(command))
            RemoveEntry(other);
        delete command;
        command = nullptr;
    }
    if (!HasEntries())
    {
        StopUnderlyingTimer();
        m_BasePeriod = -1;
        return;
    }
    // The base can grow again: without the 30, periods 20 and 30 go from base 10 to 20.
    ChangeBasePeriod(ComputeBasePeriod());
}

void CTimerSerializer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Enabling with an empty list takes the other branch; the next StartTimer then starts the
    // provider timer through ChangeBasePeriod.
    if (enabled && m_BasePeriod != -1)
    {
        if (m_Provider != nullptr)
            m_Provider->StartTimer(m_BasePeriod, this);
    }
    else
    {
        StopUnderlyingTimer();
    }
    m_EnableChanged.Notify();
}

bool CTimerSerializer::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CTimerSerializer::GetEnableChangedEventProvider()
{
    return m_EnableChanged;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
    // Disabled first, while m_Provider still names the provider whose timer has to stop.
    SetEnabled(false);
    m_Provider = provider;
    SetEnabled(true);
}

void CTimerSerializer::ResetCounters()
{
    for (SEntry& entry : m_Entries)
        entry.elapsed = 0;
}

int CTimerSerializer::FindEntry(const Core::ICommand* command) const
{
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        if (!m_Entries[i].removed && m_Entries[i].command == command)
            return static_cast<int>(i);
    }
    return -1;
}

void CTimerSerializer::RemoveEntry(int index)
{
    if (m_TickDepth > 0)
        m_Entries[static_cast<std::size_t>(index)].removed = true;
    else
        m_Entries.erase(m_Entries.begin() + index);
}

void CTimerSerializer::PurgeRemovedEntries()
{
    // Compacts in place and keeps the order; `kept` never passes `i`, so no unread entry is
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        if (!m_Entries[i].removed)
            m_Entries[kept++] = m_Entries[i];
    }
    m_Entries.resize(kept);
}

bool CTimerSerializer::HasEntries() const
{
    for (const SEntry& entry : m_Entries)
    {
        if (!entry.removed)
            return true;
    }
    return false;
}

int CTimerSerializer::ComputeBasePeriod() const
{
    // Zero is neutral here: the first live period comes back unchanged as the divisor.
    int basePeriod = 0;
    for (const SEntry& entry : m_Entries)
    {
        if (!entry.removed)
            basePeriod = GreatestCommonDivisor(entry.period, basePeriod);
    }
    return basePeriod < PeriodStep ? PeriodStep : basePeriod;
}

void CTimerSerializer::ChangeBasePeriod(int basePeriod)
{
    if (basePeriod == m_BasePeriod)
        return;
    // Set before the restart, because SetEnabled starts the provider timer with this member. While
    // disabled, the value just waits for the next enabling.
    m_BasePeriod = basePeriod;
    if (m_Enabled)
    {
        // Restarts the underlying timer with the new base; listeners of the
        // enable event see both changes.
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CTimerSerializer::StopUnderlyingTimer()
{
    if (m_Provider == nullptr)
        return;
    // StopTimer takes a reference to a pointer, so it needs a variable; without release the object
    // is not deleted.
    Core::ICommand* self = this;
    m_Provider->StopTimer(self, false);
}

} // namespace Orvex::System
