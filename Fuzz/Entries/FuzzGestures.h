#pragma once

#include "Platform/Windows/InputSource.h"

#include <memory>

namespace Platform::Windows {
class CWindow;
}

namespace Orvex::Fuzz {

/// A person's input on one headless window through the desktop's own input
/// (`CInputSource`), with what the desktop does between two inputs after
/// each event: the run loop runs until it is idle, the events handed on to
/// the host are dropped, and the window and its visible child windows draw
/// what changed. Points are in pixels of the window's content from its
/// top-left corner; keys go to the key window when one is shown outside a
/// modal run. Modal runs started by a gesture end at once: headless, nobody
/// answers them.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: borrows the window, which must outlive the gestures.
class CFuzzGestures
{
public:
    explicit CFuzzGestures(Platform::Windows::CWindow& window);
    ~CFuzzGestures();
    CFuzzGestures(const CFuzzGestures&) = delete;
    CFuzzGestures& operator=(const CFuzzGestures&) = delete;

    /// `clicks` presses and releases of `button` at one point, a run of
    /// clicks of their own. `flags`: the desktop's modifier flags.
    void Click(float x, float y, Platform::Windows::CInputSource::EButton button, int clicks, unsigned int flags);
    /// A left press at one point, `moves` moves (at least 1) with the button
    /// down, the last at the other point, and the release there.
    void Drag(float x, float y, float toX, float toY, int moves, unsigned int flags);
    /// The wheel turned by `lines` (up positive) at a point.
    void Wheel(float x, float y, float lines, unsigned int flags);
    /// A press and release of the key typing `characters` (UTF-8).
    void Key(const char* characters, unsigned int flags);
    /// What the desktop does between two inputs.
    void Settle();

private:
    /// A new run of clicks on the window.
    Platform::Windows::CInputSource& NewInput();
    Platform::Objects::SPoint ToBase(float x, float y) const;

    Platform::Windows::CWindow& m_Window;
    std::unique_ptr<Platform::Windows::CInputSource> m_Input;
};

} // namespace Orvex::Fuzz
