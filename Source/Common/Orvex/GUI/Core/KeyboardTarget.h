#pragma once

namespace Orvex::GUI {

class IEvent;
class IKeyEvent;

/// Where keys and the keyboard focus go. A key reaches OnKeyDown and OnKeyUp
/// only when AcceptsKey said yes for it; other keys are left to the
/// platform's own handling.
/// Thread: the GUI thread. Real-time safe: no.
class IKeyboardTarget
{
public:
    /// A key went down (Shift and Option changes come as keys too).
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    /// No event source of this platform sends it.
    virtual void OnKeyEvent(const IKeyEvent& event) = 0;
    /// Asked before every key down and up: true takes the key.
    virtual bool AcceptsKey(const IKeyEvent& event) = 0;
    virtual void OnFocusGained(const IEvent& event) = 0;
    virtual void OnFocusLost(const IEvent& event) = 0;
    virtual ~IKeyboardTarget() = default;
};

/// Passes every keyboard event on to the next target; without one it ignores
/// them and takes no key.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the next target is borrowed.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* next) : m_Next(next) {}

    void OnKeyDown(const IKeyEvent& event) override { Pass(&IKeyboardTarget::OnKeyDown, event); }
    void OnKeyUp(const IKeyEvent& event) override { Pass(&IKeyboardTarget::OnKeyUp, event); }
    void OnKeyEvent(const IKeyEvent& event) override { Pass(&IKeyboardTarget::OnKeyEvent, event); }
    bool AcceptsKey(const IKeyEvent& event) override { return m_Next != nullptr && m_Next->AcceptsKey(event); }
    void OnFocusGained(const IEvent& event) override { Pass(&IKeyboardTarget::OnFocusGained, event); }
    void OnFocusLost(const IEvent& event) override { Pass(&IKeyboardTarget::OnFocusLost, event); }

private:
    template <class Event>
    void Pass(void (IKeyboardTarget::*operation)(const Event&), const Event& event)
    {
        if (m_Next != nullptr)
            (m_Next->*operation)(event);
    }

    IKeyboardTarget* m_Next;
};

} // namespace Orvex::GUI
