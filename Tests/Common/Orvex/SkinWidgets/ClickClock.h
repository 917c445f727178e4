#pragma once

#include "Platform/RunLoops/Clock.h"

namespace Orvex::DataModel::GUIWidgets::Testing {

/// Holds the run-loop clock still while it lives, so that clicks are told
/// apart from double clicks only by `Pause`.
class CClickClock
{
public:
    CClickClock() { Platform::RunLoops::UseTestClock(1000.0); }
    ~CClickClock() { Platform::RunLoops::UseSystemClock(); }
    CClickClock(const CClickClock&) = delete;
    CClickClock& operator=(const CClickClock&) = delete;

    /// Longer than any double-click interval.
    static void Pause() { Platform::RunLoops::AdvanceTestClock(5.0); }
};

} // namespace Orvex::DataModel::GUIWidgets::Testing
