#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/Core/NativeEvent.h"
#include "Orvex/GUI/Core/WindowProc.h"

namespace Orvex::GUI {

/// The last target of a native widget's chain: what no target handled goes
/// back to the platform's own handling of the message, through the widget's
/// window procedure.
/// Gives presses, releases, double clicks, hovering, drags and the wheel back
/// to the platform; swallows the right click after a release, entering,
/// moving and leaving.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the window procedure is borrowed and outlives the target.
class CNativeMouseTarget : public IMouseTarget
{
public:
    explicit CNativeMouseTarget(IWindowProc& windowProc) : m_WindowProc(&windowProc) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { Default(event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Default(event); }
    void OnLeftClick(const IMouseEvent& event) override { Default(event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { Default(event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Default(event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Default(event); }
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override { Default(event); }
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent&) override {}
    void OnMouseHover(const IMouseEvent& event) override { Default(event); }
    void OnMouseLeave(const IEvent&) override {}
    void OnMouseDrag(const IMouseEvent& event) override { Default(event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Default(event); }

private:
    void Default(const IEvent& event) { m_WindowProc->DefaultProcess(*event.GetNativeEvent()); }

    IWindowProc* m_WindowProc;
};

} // namespace Orvex::GUI
