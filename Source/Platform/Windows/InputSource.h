#pragma once

#include "Platform/Events/ClickCounter.h"
#include "Platform/Objects/Geometry.h"

namespace Platform::Windows {

class CWindow;

/// Input as a person makes it, sent to one window (`CWindow::SendEvent`): each
/// call makes the input event with the run loops' clock as its timestamp,
/// numbers presses into runs of clicks (Events/ClickCounter.h; a release
/// carries the count of its press), and keeps the mouse where it last was, so
/// keys happen there. Locations are in the window's base coordinates
/// (bottom-left origin, y upwards). The desktop's input (and tests) drive it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: holds no reference to its window: a source whose window was
/// freed sends nothing.
class CInputSource
{
public:
    enum EButton : int
    {
        LeftButton = 0,
        RightButton = 1,
        OtherButton = 2,
    };

    explicit CInputSource(CWindow& window);
    CInputSource(const CInputSource&) = delete;
    CInputSource& operator=(const CInputSource&) = delete;
    ~CInputSource() = default;

    void MouseDown(EButton button, Objects::SPoint location, unsigned int modifierFlags = 0);
    /// A press that the desktop saw at `pressTime` (seconds of its own clock,
    /// the same for every press of this source): a person's two clicks make a
    /// double click by when they were made, however late a busy program
    /// reads them.
    void MouseDownAt(EButton button, Objects::SPoint location, unsigned int modifierFlags, double pressTime);
    void MouseUp(EButton button, Objects::SPoint location, unsigned int modifierFlags = 0);
    void MouseDrag(EButton button, Objects::SPoint location, unsigned int modifierFlags = 0);
    void MouseMove(Objects::SPoint location, unsigned int modifierFlags = 0);
    /// A press and release of a key typing `characters` (UTF-8) with the
    /// modifiers, `charactersIgnoringModifiers` without them.
    void KeyDown(const char* characters, const char* charactersIgnoringModifiers, unsigned int modifierFlags = 0);
    void KeyUp(const char* characters, const char* charactersIgnoringModifiers, unsigned int modifierFlags = 0);
    /// The modifier keys held changed to `modifierFlags`.
    void FlagsChanged(unsigned int modifierFlags);
    /// The wheel turned by `deltaY` lines (up positive).
    void ScrollWheel(Objects::SPoint location, float deltaY, unsigned int modifierFlags = 0);
    /// The next press starts a new run of clicks: the person pressed
    /// elsewhere since this source's last press.
    void EndClickRun() { m_Clicks.EndRun(); }

    /// What every source calls first for each press of a mouse button and
    /// each key pressed, before the window gets the event: the tooltip
    /// service installs it, as a tip hides when a person acts. One for the
    /// process; null (at first) for none.
    using FPressObserver = void (*)();
    static void SetPressObserver(FPressObserver observer);

private:
    void MouseEvent(int type, Objects::SPoint location, unsigned int modifierFlags, int clickCount);
    void KeyEvent(int type, const char* characters, const char* charactersIgnoringModifiers,
                  unsigned int modifierFlags);

    // The window's number: a source may outlive its window.
    int m_WindowNumber;
    Events::CClickCounter m_Clicks;
    Objects::SPoint m_Location{0.0f, 0.0f};
};

} // namespace Platform::Windows
