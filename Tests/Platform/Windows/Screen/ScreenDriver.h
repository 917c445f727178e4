#pragma once

#include "Platform/Objects/Geometry.h"
#include "Support/Screen/ScreenUser.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace Platform::Windows::Testing {

using Platform::Testing::SXWindow;

/// Plays a person at the display (CScreenUser) while the layer's run loop
/// runs: steps that wait for a number of pop-up windows on the display, so
/// that each acts on what the one before made (a step usually runs inside a modal tracking that an earlier one
/// started). Places are the display's: top-left origin, y downwards. Thread: the GUI thread (the test's).
class CScreenDriver : public Platform::Testing::CScreenUser
{
public:
    using FStep = std::function<void(CScreenDriver& driver)>;

    CScreenDriver() = default;

    /// The layer's screen rectangle of a content whose top-left corner is at
    /// (`left`, `top`) of the display.
    Objects::SRect ContentRect(int left, int top, int width, int height) const;

    /// A step for Run to take at once, after the steps queued before.
    void Then(FStep step);
    /// A step for Run to take once `windows` pop-up windows are shown.
    void When(std::size_t windows, FStep step);
    /// Runs the thread's run loop until every step ran and no pop-up window
    /// is left, or ten seconds passed (a failure; the pop-ups are sent Escape
    /// and a click outside every window so that the loop can end).
    void Run();
    /// One look at the steps; the timer of Run calls it.
    void Poll();

private:
    struct SStep
    {
        std::size_t windows; // 0: at once
        FStep action;
    };

    std::deque<SStep> m_Steps;
    std::chrono::steady_clock::time_point m_Deadline;
    bool m_GaveUp = false;
};

} // namespace Platform::Windows::Testing
