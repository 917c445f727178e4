#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Events {
class CEvent;
}

namespace Platform::Windows {

class CWindow;

/// What RunModalForWindow answers when StopModal ended the run, and when the
/// headless script ran out before anything stopped it.
constexpr int ModalResponseStop = -1000;
constexpr int ModalResponseAbort = -1001;

/// The application's modal loop ("NSApp"): RunModalForWindow runs until
/// StopModal or StopModalWithCode ends it and returns the code given.
///
/// Each turn runs the thread's run loop until it is idle, then the next step
/// that a test queued (a click, a key, a stop). Headless, no user acts inside
/// the loop: when the steps run out before anything stopped the run, the run
/// is cancelled: it ends with `ModalResponseAbort`. On a display
/// (Presenter/Presenter.h) the person acts: once the steps run out the loop
/// waits for the display's input, performs and timers (every window's timers
/// keep firing) until a stop. A window that closes, or hides, without a stop
/// (the window manager's close button on a window nobody watches) cancels the
/// run as headless: `ModalResponseAbort`. A window whose closing stops the
/// run, as the framework's dialogs do on their "will close", ends with that
/// stop: closing such a dialog is its Cancel. Every run records the title of
/// its window.
///
/// Runs nest: a stop ends the innermost run.
///
/// The application's event queue holds the events posted to it; whoever runs
/// the event loop (a host, a test) takes them from its front.
/// Thread: the GUI thread (the script and the record take a lock).
/// Real-time safe: no.
/// Ownership: a run holds a reference to its window until it returns.
class CApplication
{
public:
    /// Shows the window in front and runs the modal loop for it; returns the
    /// stop code. Null returns `ModalResponseAbort` at once.
    static int RunModalForWindow(CWindow* window);
    /// Ends the innermost run with `ModalResponseStop`; nothing outside one.
    static void StopModal();
    /// Ends the innermost run with `code`; nothing outside one.
    static void StopModalWithCode(int code);
    /// True inside a modal run.
    static bool IsRunningModal();
    /// The window of the innermost modal run; null outside one.
    static CWindow* GetModalWindow();
    /// The window of the innermost modal run whose window is shown; null
    /// when none is. Input of the display goes only to it, its child windows
    /// and windows above the normal level. A run whose window is gone is
    /// ending, and the run around it rules the display's input again.
    static CWindow* GetShownModalWindow();

    /// Tests: a step for a modal run to take, after the steps queued before.
    static void QueueModalStep(std::function<void()> step);
    /// The titles of the windows run modally since the last call, oldest first.
    static std::vector<std::string> TakeModalWindows();

    /// Puts `event` into the application's event queue, at its front with
    /// `atStart`, else at its back ("postEvent:atStart:"). Nothing for null.
    /// Ownership: the queue holds a reference until the event is taken.
    static void PostEvent(Events::CEvent* event, bool atStart);
    /// The event at the front of the queue, taken out of it; null when the
    /// queue is empty. Ownership: the caller gets the queue's reference.
    static Events::CEvent* TakeNextEvent();
};

} // namespace Platform::Windows
