#pragma once

#include "Platform/Objects/Geometry.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

struct _XDisplay;

namespace Platform::Windows::Testing {

/// A shown window of the display that is no window manager's to place
/// (override-redirect: pop-up menus): where it is and its size, in pixels.
struct SXWindow
{
    int x;
    int y;
    int width;
    int height;
};

/// Plays a person at the display through XTest, on a connection of its own,
/// while the layer's run loop runs: steps that wait for a number of pop-up
/// windows on the display, so that each acts on what the one before made
/// (a step usually runs inside a modal tracking that an earlier one started).
/// Places are the display's: top-left origin, y downwards.
/// Thread: the GUI thread (the test's).
class CScreenDriver
{
public:
    using FStep = std::function<void(CScreenDriver& driver)>;

    CScreenDriver() = default;
    ~CScreenDriver();
    CScreenDriver(const CScreenDriver&) = delete;
    CScreenDriver& operator=(const CScreenDriver&) = delete;

    /// Connects to the display the layer shows on, and makes the layer's
    /// screen as large as the display's; false when the layer is headless.
    bool Open();
    /// The layer's screen rectangle of a content whose top-left corner is at
    /// (`left`, `top`) of the display.
    Objects::SRect ContentRect(int left, int top, int width, int height) const;

    void MoveTo(int x, int y);
    /// Buttons as X numbers them: 1 left, 3 right.
    void Press(unsigned int button);
    void Release(unsigned int button);
    void Click(unsigned int button);
    /// Presses and releases the key of an X key symbol (X11/keysym.h).
    void Type(unsigned long key);
    /// The shown windows that the layer placed itself (override-redirect),
    /// back to front.
    std::vector<SXWindow> GetMenuWindows();
    /// The colour the display shows at a place, as 0xRRGGBB.
    unsigned long GetPixel(int x, int y);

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

    void Flush();

    _XDisplay* m_Display = nullptr;
    std::deque<SStep> m_Steps;
    std::chrono::steady_clock::time_point m_Deadline;
    bool m_GaveUp = false;
};

} // namespace Platform::Windows::Testing
