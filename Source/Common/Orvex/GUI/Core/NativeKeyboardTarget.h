#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/NativeEvent.h"
#include "Orvex/GUI/Core/WindowProc.h"

namespace Orvex::GUI {

/// The last target of a native widget's chain: what no target handled goes
/// back to the platform's own handling of the message, through the widget's
/// window procedure.
/// Takes no key, so every key is left to the platform; gives every keyboard
/// event it receives back to the platform.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the window procedure is borrowed and outlives the target.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CNativeKeyboardTarget(IWindowProc& windowProc) : m_WindowProc(&windowProc) {}

    void OnKeyDown(const IKeyEvent& event) override { Default(event); }
    void OnKeyUp(const IKeyEvent& event) override { Default(event); }
    void OnKeyEvent(const IKeyEvent& event) override { Default(event); }
    bool AcceptsKey(const IKeyEvent&) override { return false; }
    void OnFocusGained(const IEvent& event) override { Default(event); }
    void OnFocusLost(const IEvent& event) override { Default(event); }

private:
    void Default(const IEvent& event) { m_WindowProc->DefaultProcess(*event.GetNativeEvent()); }

    IWindowProc* m_WindowProc;
};

} // namespace Orvex::GUI
