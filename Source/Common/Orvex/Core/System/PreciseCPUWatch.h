#pragma once

#include "Platform/System/PreciseClock.h"

#include <cstdint>

namespace Orvex::System {

/// A stopwatch on the monotonic high-resolution clock. Start begins a measure;
/// Reset freezes the watch at zero until the next Start.
/// Units: ticks of the precise clock, or milliseconds where the name says so.
/// Thread: one at a time. Real-time safe: yes.
class CPreciseCPUWatch
{
public:
    CPreciseCPUWatch()
    {
        const Platform::SPreciseTimeBase timeBase = Platform::GetPreciseTimeBase();
        m_Numer = timeBase.numer;
        m_Denom = timeBase.denom;
    }
    virtual ~CPreciseCPUWatch() = default;

    /// Measures from now on.
    void Start()
    {
        m_Start = Platform::GetPreciseTicks();
        m_Running = true;
    }

    /// Stops the watch at zero elapsed time.
    void Reset()
    {
        m_Start = m_Stop = Platform::GetPreciseTicks();
        m_Running = false;
    }

    /// Ticks since Start while running; since the last Reset's instant otherwise.
    std::uint64_t GetElapsedTicks() const { return (m_Running ? Platform::GetPreciseTicks() : m_Stop) - m_Start; }

    double GetElapsedMs() const { return static_cast<double>(GetElapsedTicks()) * m_Numer / (m_Denom * 1000000.0); }

    /// The number of ticks in `ms` milliseconds (negative counts as 0), truncated.
    std::uint64_t MsToTicks(double ms) const
    {
        if (ms <= 0.0)
            return 0;
        return static_cast<std::uint64_t>(static_cast<double>(m_Denom) / m_Numer * 1000000.0 * ms);
    }

    /// Whole milliseconds in `ticks`, truncated.
    int TicksToMs(std::uint64_t ticks) const
    {
        return static_cast<int>(static_cast<double>(ticks) * m_Numer / (1000000.0 * m_Denom));
    }

private:
    std::uint64_t m_Start = 0;
    std::uint64_t m_Stop = 0;
    bool m_Running = false;
    std::uint32_t m_Numer = 1;
    std::uint32_t m_Denom = 1;
};

} // namespace Orvex::System
