#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/Widget.h"

namespace Orvex::GUI {

/// A push button that can be its window's default button (the one Return
/// presses) and be pressed from code.
/// Thread: the GUI thread. Real-time safe: no.
class IButton : public virtual IWidget
{
public:
    /// Makes the button its window's default button, or gives the role up
    /// when it has it. Nothing without a window.
    virtual void SetDefault(bool on) = 0;
    /// Presses the button as a user's click does; nothing while closed.
    virtual void Click() = 0;
    /// Notified once, when the button is being destroyed, so that whoever
    /// keeps a pointer to it lets go.
    virtual Core::IEventProvider& GetDestroyEventProvider() = 0;
};

} // namespace Orvex::GUI
