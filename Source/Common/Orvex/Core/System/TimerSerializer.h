#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/TimerProvider.h"

#include <vector>

namespace Orvex::System {

/// Runs many periodic commands from one underlying timer, whose period (the
/// base period) is the greatest common divisor of theirs. Periods are rounded up
/// to steps of 10 ms; a late base tick is not made up.
///
/// A command may start and stop timers of this serializer (its own included)
/// while it runs: entries stopped during a tick are skipped, entries started
/// during a tick first run on a later tick.
/// Thread: the thread on which the underlying timer ticks, for every operation.
/// Real-time safe: no (allocates). Units: milliseconds.
/// Ownership: the commands are borrowed, as are the provider and the listeners.
class CTimerSerializer : public virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    /// Enabled, without timers; `provider` must outlive the serializer.
    explicit CTimerSerializer(ITimerProvider* provider);
    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;
    /// The owner stops or disables the serializer first.
    ~CTimerSerializer() override;

    /// One tick of the underlying timer: runs the commands that are due.
    void Execute() override;

    /// Adds an entry for `command` (one more when it has one already) and
    /// restarts the underlying timer when the base period changes.
    void StartTimer(int periodMs, Core::ICommand* command) override;
    /// Removes the first entry of `command`. With `release` it removes all its
    /// entries, deletes it and sets the caller's pointer to null. The last entry
    /// gone stops the underlying timer.
    void StopTimer(Core::ICommand*& command, bool release) override;

    /// Starts (when a base period is known) or stops the underlying timer and
    /// notifies the change; an unchanged value does nothing.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;

    /// Moves the timers to another underlying provider; enabled afterwards.
    void SetTimerProvider(ITimerProvider* provider);
    /// Every command next runs one full period from now.
    void ResetCounters();

private:
    struct SEntry
    {
        Core::ICommand* command;
        int elapsed;
        int period;
        bool removed;
    };

    /// The first live entry of `command`, or -1.
    int FindEntry(const Core::ICommand* command) const;
    void RemoveEntry(int index);
    /// Drops the entries removed while a tick ran.
    void PurgeRemovedEntries();
    bool HasEntries() const;
    /// The greatest common divisor of the live periods in list order, at least 10.
    int ComputeBasePeriod() const;
    void ChangeBasePeriod(int basePeriod);
    void StopUnderlyingTimer();

    std::vector<SEntry> m_Entries;
    int m_BasePeriod = -1;
    ITimerProvider* m_Provider;
    bool m_Enabled = true;
    Core::CEventProvider m_EnableChanged;
    // Nesting depth of Execute: entries are only marked while it is not 0, so
    // that the running tick can keep walking the list by index.
    int m_TickDepth = 0;
};

} // namespace Orvex::System
