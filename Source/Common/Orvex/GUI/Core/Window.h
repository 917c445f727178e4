#pragma once

#include "Orvex/GUI/Core/Object.h"
#include "Orvex/GUI/Core/SystemObject.h"

namespace Orvex::GUI {

class CDefaultButtonManager;
class IWidget;

/// A window: one native window of its own, with a title, a content widget
/// shown as its content view, a default-button manager and one option
/// (Escape closes it).
/// Every operation works on a closed window too: setters store, and the
/// stored values are applied when the native window is made.
/// Thread: the GUI thread. Real-time safe: no.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    /// The native window; null while closed.
    virtual void* GetNativeHandle() const = 0;
    /// Puts the window above every normal window, in front and key.
    virtual void SetTopMost() = 0;
    /// Null stores an empty title.
    virtual void SetTitle(const char* title) = 0;
    /// The native window's title while open, else the stored one; valid until
    /// the next call.
    virtual const char* GetTitle() = 0;
    /// The widget of the native window's content view (wrapped when it is no
    /// framework view); null while closed.
    virtual IWidget* GetContentWidget() = 0;
    /// Shows `widget` (not null) as the content view; with `owned` the window
    /// deletes it when it is replaced or the window is destroyed.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    /// Which of the window's buttons Return presses; the window applies it
    /// again whenever its native window is made. Owned by the window.
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    /// On: Escape pressed in the window closes it.
    virtual void SetOption(bool option) = 0;
};

} // namespace Orvex::GUI
