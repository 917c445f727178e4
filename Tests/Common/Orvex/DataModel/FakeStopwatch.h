#pragma once

#include "Orvex/DataModel/Stopwatch.h"

namespace Orvex::Tests {

/// A stopwatch whose time moves only when the test moves `nowMs`.
/// Thread: the test's.
class CFakeStopwatch : public virtual DataModel::IStopwatch
{
public:
    void Start() override { m_StartMs = nowMs; }
    double GetElapsedMs() const override { return nowMs - m_StartMs; }

    double nowMs = 0.0;

private:
    double m_StartMs = 0.0;
};

} // namespace Orvex::Tests
