#pragma once

namespace Orvex::GUI {

class ILightWidget;

/// The keyboard focus and the mouse capture among light widgets.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widgets are borrowed.
class IInputManager
{
public:
    /// Gives the focus to `widget` (null: to none); returns the one that had it.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    /// The widget with the focus; null for none.
    virtual ILightWidget* GetFocus() = 0;
    /// Makes `widget` (null: none) receive the mouse while a button is held;
    /// returns the previous capture.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() = 0;
    /// True when `widget` is the capture; a null widget is when there is none.
    virtual bool IsCaptured(ILightWidget* widget) = 0;
    /// `widget` is leaving the tree or being destroyed: the manager drops the
    /// focus, the capture and the widget under the mouse where they are
    /// `widget` or lie inside it, telling none of them. Called while `widget`
    /// is still linked to its parent, so that its ancestors can be walked.
    virtual void Forget(ILightWidget& widget) = 0;
    virtual ~IInputManager() = default;
};

} // namespace Orvex::GUI
