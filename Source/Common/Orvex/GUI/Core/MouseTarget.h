#pragma once

namespace Orvex::GUI {

class IEvent;
class IMouseEvent;
class IMouseWheelEvent;

/// Where mouse input goes. Positions in the events are in the receiver's
/// coordinates. A target handles what it cares about and passes the rest on
/// along its chain.
/// Thread: the GUI thread. Real-time safe: no.
class IMouseTarget
{
public:
    /// The first press of a run of clicks (a second press of a double click
    /// comes only as OnLeftDoubleClick after its release).
    virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;
    virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;
    /// Right after OnLeftButtonUp of a single click seen from its press.
    virtual void OnLeftClick(const IMouseEvent& event) = 0;
    /// Right after OnLeftButtonUp of the second click of a double click.
    virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;
    virtual void OnRightButtonDown(const IMouseEvent& event) = 0;
    virtual void OnRightButtonUp(const IMouseEvent& event) = 0;
    virtual void OnRightClick(const IMouseEvent& event) = 0;
    virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;
    /// The mouse moved onto the receiver.
    virtual void OnMouseEnter(const IMouseEvent& event) = 0;
    /// The mouse moved over the receiver with no button held.
    virtual void OnMouseMove(const IMouseEvent& event) = 0;
    /// No event source of this platform sends it.
    virtual void OnMouseHover(const IMouseEvent& event) = 0;
    /// The mouse left the receiver; the event carries no position.
    virtual void OnMouseLeave(const IEvent& event) = 0;
    /// The mouse moved with a button held.
    virtual void OnMouseDrag(const IMouseEvent& event) = 0;
    virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;
    virtual ~IMouseTarget() = default;
};

/// Passes every mouse event on to the next target (nothing without one).
/// Classes that handle some events derive from it and leave the rest to it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the next target is borrowed.
class CMouseTarget : public IMouseTarget
{
public:
    explicit CMouseTarget(IMouseTarget* next) : m_Next(next) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { Pass(&IMouseTarget::OnLeftButtonDown, event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Pass(&IMouseTarget::OnLeftButtonUp, event); }
    void OnLeftClick(const IMouseEvent& event) override { Pass(&IMouseTarget::OnLeftClick, event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { Pass(&IMouseTarget::OnLeftDoubleClick, event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Pass(&IMouseTarget::OnRightButtonDown, event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Pass(&IMouseTarget::OnRightButtonUp, event); }
    void OnRightClick(const IMouseEvent& event) override { Pass(&IMouseTarget::OnRightClick, event); }
    void OnRightDoubleClick(const IMouseEvent& event) override { Pass(&IMouseTarget::OnRightDoubleClick, event); }
    void OnMouseEnter(const IMouseEvent& event) override { Pass(&IMouseTarget::OnMouseEnter, event); }
    void OnMouseMove(const IMouseEvent& event) override { Pass(&IMouseTarget::OnMouseMove, event); }
    void OnMouseHover(const IMouseEvent& event) override { Pass(&IMouseTarget::OnMouseHover, event); }
    void OnMouseLeave(const IEvent& event) override { Pass(&IMouseTarget::OnMouseLeave, event); }
    void OnMouseDrag(const IMouseEvent& event) override { Pass(&IMouseTarget::OnMouseDrag, event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Pass(&IMouseTarget::OnMouseWheel, event); }

private:
    template <class Event>
    void Pass(void (IMouseTarget::*operation)(const Event&), const Event& event)
    {
        if (m_Next != nullptr)
            (m_Next->*operation)(event);
    }

    IMouseTarget* m_Next;
};

} // namespace Orvex::GUI
