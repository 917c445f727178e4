#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/NativeEvent.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"
#include "Orvex/GUI/Core/WindowProc.h"

namespace Orvex::GUI {

/// The last target of a native widget's chain: what no target handled goes
/// back to the platform's own handling of the message, through the widget's
/// window procedure.
/// Accepts every opening, ignores sizes, moves, enabling and closing, and
/// gives native messages back to the platform.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the window procedure is borrowed and outlives the target.
class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget
{
public:
    explicit CNativeWidgetEventsHandler(IWindowProc& windowProc) : m_WindowProc(&windowProc) {}

    void OnSize(const ISizeEvent&) override {}
    void OnMove(const IPositionEvent&) override {}
    void OnEnable(const IEnableEvent&) override {}
    void OnFourthEvent() override {}
    bool OnOpen(const IWindowCreateEvent&) override { return true; }
    void OnClose(const IEvent&) override {}
    void OnNativeEvent(const IEvent& event) override { m_WindowProc->DefaultProcess(*event.GetNativeEvent()); }

private:
    IWindowProc* m_WindowProc;
};

} // namespace Orvex::GUI
