#pragma once

#include "Platform/Controls/AsInstance.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Views/View.h"

#include <functional>
#include <string>

struct _XDisplay;

namespace Platform::Windows {
class CWindow;
}

namespace Platform::Controls {
class CButton;
}

namespace Platform::Alerts {

/// A person at the virtual display, through XTest: real pointer and key
/// events at places of the layer's windows (base coordinates), taken in by
/// the GUI thread's run loop as every display input is.
class CScreenUser
{
public:
    /// Opens its own connection to the display of `DISPLAY`.
    CScreenUser();
    ~CScreenUser();
    CScreenUser(const CScreenUser&) = delete;
    CScreenUser& operator=(const CScreenUser&) = delete;

    /// False without a display or without XTest.
    bool IsReady() const { return m_Ready; }

    /// Moves the pointer to `base` of the shown `window` (keys then go to
    /// the window under it: no window manager runs).
    void MoveTo(Windows::CWindow& window, Objects::SPoint base);
    /// Clicks `clicks` times in a row at `base` of `window`.
    void ClickAt(Windows::CWindow& window, Objects::SPoint base, int clicks = 1);
    /// Clicks the middle of `button`.
    void Click(Windows::CWindow& window, Controls::CButton& button);
    /// Presses and releases the key of `keysym`.
    void Press(unsigned long keysym);
    /// Asks to close the X window of `window`, as a window manager's close
    /// button does.
    void RequestClose(Windows::CWindow& window);

    /// The title the X window of `window` shows.
    std::string GetTitle(Windows::CWindow& window);
    /// How many pixel channels the X window of `window` shows more than 2 off
    /// its backing store; `dark` gets the number of near-black pixels shown.
    int CountWrongChannels(Windows::CWindow& window, int& dark);

    /// Calls `run` (a modal run of a dialog) and answers what it answers;
    /// once the dialog's window runs modally, `answer` acts on it, and the
    /// input it makes must end the run within five seconds, else the test
    /// fails and the run is stopped.
    static int RunAnswering(const std::function<int()>& run,
                            const std::function<void(Windows::CWindow&)>& answer);
    /// The button titled `title` in the tree of `view`; null when none is.
    static Controls::CButton* FindButton(Views::CView* view, const char* title);
    /// The first view of the class T stands for in the tree of `view`, the
    /// view first; null when none is.
    template <class T>
    static T* FindView(Views::CView* view)
    {
        if (T* found = Controls::AsInstance<T>(view))
            return found;
        for (Views::CView* subview : view->GetSubviews())
            if (T* found = FindView<T>(subview))
                return found;
        return nullptr;
    }

private:
    unsigned long GetXWindow(Windows::CWindow& window);

    _XDisplay* m_Display = nullptr;
    bool m_Ready = false;
};

} // namespace Platform::Alerts
