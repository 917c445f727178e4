#pragma once

#include "Orvex/GUI/Core/WidgetBaseEventsTarget.h"

namespace Orvex::GUI {

class IEvent;
class IWindowCreateEvent;

/// Where a native widget reports the life of its native object.
/// Thread: the GUI thread. Real-time safe: no.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
    /// The native object was made; false makes the widget close it again.
    virtual bool OnOpen(const IWindowCreateEvent& event) = 0;
    /// The native object is closing.
    virtual void OnClose(const IEvent& event) = 0;
    /// A native message the widget does not handle itself.
    virtual void OnNativeEvent(const IEvent& event) = 0;
};

/// Passes every event on to another target; derived widgets and dialogs
/// override what they handle and call the base for the rest.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the next target is borrowed and must outlive this one.
class CWidgetEventsTarget : public virtual IWidgetEventsTarget
{
public:
    explicit CWidgetEventsTarget(IWidgetEventsTarget& next) : m_Next(&next) {}

    void OnSize(const ISizeEvent& event) override { m_Next->OnSize(event); }
    void OnMove(const IPositionEvent& event) override { m_Next->OnMove(event); }
    void OnEnable(const IEnableEvent& event) override { m_Next->OnEnable(event); }
    void OnFourthEvent() override { m_Next->OnFourthEvent(); }
    bool OnOpen(const IWindowCreateEvent& event) override { return m_Next->OnOpen(event); }
    void OnClose(const IEvent& event) override { m_Next->OnClose(event); }
    void OnNativeEvent(const IEvent& event) override { m_Next->OnNativeEvent(event); }

private:
    IWidgetEventsTarget* m_Next;
};

} // namespace Orvex::GUI
