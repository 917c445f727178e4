#pragma once

#include "Orvex/Core/Value.h"

#include "Common/Orvex/DataModel/FakeStopwatch.h"
#include "Support/Core/FakeTimerProvider.h"

#include <vector>

namespace Orvex::Tests {

/// A timer ticked by hand and a stopwatch that moves with it, for timed
/// objects of the data model. Thread: the test's.
class CHandTime
{
public:
    /// Moves the time by `ms`, then runs every timer once.
    void Tick(double ms = 50.0)
    {
        clock.nowMs += ms;
        timer.Tick();
    }

    /// `value` after each of `count` ticks of 50 ms.
    std::vector<float> Follow(const Core::TIConstValue<float>& value, int count)
    {
        std::vector<float> values;
        for (int i = 0; i < count; ++i)
        {
            Tick();
            values.push_back(value.GetValue());
        }
        return values;
    }

    CFakeTimerProvider timer;
    CFakeStopwatch clock;
};

} // namespace Orvex::Tests
