#pragma once

#include "Orvex/Core/System/TimerProvider.h"

#include <map>
#include <vector>

namespace Orvex::Tests {

/// A timer provider that ticks only when the test says so, and records what it
/// was asked to do. Thread: the test's.
class CFakeTimerProvider : public virtual System::ITimerProvider
{
public:
    void StartTimer(int periodMs, Core::ICommand* command) override
    {
        m_Periods[command] = periodMs;
        startedPeriods.push_back(periodMs);
    }

    void StopTimer(Core::ICommand*& command, bool release) override
    {
        m_Periods.erase(command);
        ++stops;
        if (release && command != nullptr)
        {
            delete command;
            command = nullptr;
        }
    }

    bool IsTiming(const Core::ICommand* command) const { return m_Periods.count(command) != 0; }
    int GetPeriod(const Core::ICommand* command) const { return m_Periods.at(command); }
    int GetTimerCount() const { return static_cast<int>(m_Periods.size()); }

    /// The one command being timed (null when none or several).
    Core::ICommand* GetOnlyCommand() const
    {
        return m_Periods.size() == 1 ? const_cast<Core::ICommand*>(m_Periods.begin()->first) : nullptr;
    }

    /// One tick of every timer.
    void Tick()
    {
        std::vector<const Core::ICommand*> timed;
        for (const auto& [command, period] : m_Periods)
            timed.push_back(command);
        for (const Core::ICommand* command : timed)
        {
            if (IsTiming(command))
                const_cast<Core::ICommand*>(command)->Execute();
        }
    }

    std::vector<int> startedPeriods;
    int stops = 0;

private:
    std::map<const Core::ICommand*, int> m_Periods;
};

} // namespace Orvex::Tests
