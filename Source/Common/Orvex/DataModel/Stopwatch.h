#pragma once

#include "Orvex/Core/System/PreciseCPUWatch.h"

namespace Orvex::DataModel {

/// The elapsed time that timed objects of the data model (time links,
/// histories) measure. Behind an interface so that a test can drive time.
/// Units: milliseconds. Thread: one at a time. Real-time safe: yes.
class IStopwatch
{
public:
    /// Measures from now on.
    virtual void Start() = 0;
    /// Time since the last Start (0 before the first one).
    virtual double GetElapsedMs() const = 0;
    virtual ~IStopwatch() = default;
};

/// The stopwatch on the system's monotonic high-resolution clock.
/// Thread: one at a time. Real-time safe: yes.
class CPreciseStopwatch : public virtual IStopwatch
{
public:
    void Start() override { m_Watch.Start(); }
    double GetElapsedMs() const override { return m_Watch.GetElapsedMs(); }

private:
    System::CPreciseCPUWatch m_Watch;
};

/// The stopwatch an object measures with: the one its creator gave, or else
/// one of its own on the precise clock.
/// Ownership: a given stopwatch is borrowed and must outlive the holder.
/// Thread: one at a time. Real-time safe: yes.
class CStopwatchChoice
{
public:
    explicit CStopwatchChoice(IStopwatch* given) : m_Used(given != nullptr ? given : &m_Own) {}
    CStopwatchChoice(const CStopwatchChoice&) = delete;
    CStopwatchChoice& operator=(const CStopwatchChoice&) = delete;

    IStopwatch& Get() { return *m_Used; }
    const IStopwatch& Get() const { return *m_Used; }

private:
    CPreciseStopwatch m_Own;
    IStopwatch* m_Used;
};

} // namespace Orvex::DataModel
