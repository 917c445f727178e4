#pragma once

#include "Platform/Objects/Geometry.h"

namespace Platform::Events {

/// Numbers the presses of a mouse button in a run of clicks, the click count
/// of mouse events: a press of the same button within the double-click
/// interval of the previous press and within the double-click distance of
/// where that press was continues the run (2 is a double click), unless the
/// run was ended since; any other press starts a new run at 1.
/// Thread: one at a time. Real-time safe: yes.
class CClickCounter
{
public:
    /// Seconds between two presses of one run at most.
    static constexpr double DoubleClickInterval = 0.5;
    /// How far (in points, along each axis) a press of a run may be from the
    /// previous one.
    static constexpr float DoubleClickDistance = 4.0f;

    /// The click count of a press of `button` at `location` at `timestamp`
    /// (seconds; locations in one coordinate system for all presses).
    int Press(int button, Objects::SPoint location, double timestamp);
    /// The next press starts a new run, wherever and whenever it comes: the
    /// person pressed somewhere this counter does not see in between.
    void EndRun() { m_Ended = true; }
    /// The click count of the last press, which its release carries; 0 before
    /// any press.
    int GetClickCount() const { return m_Count; }

private:
    int m_Count = 0;
    int m_Button = 0;
    Objects::SPoint m_Location{0.0f, 0.0f};
    double m_Timestamp = 0.0;
    bool m_Ended = false;
};

} // namespace Platform::Events
