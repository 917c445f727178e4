#pragma once

namespace Orvex::GUI {

class IEnableEvent;
class IPositionEvent;
class ISizeEvent;

/// Where a widget reports the changes of its size, position and enabled
/// state. Events come by reference and live only for the call.
/// Thread: the GUI thread. Real-time safe: no.
class IWidgetBaseEventsTarget
{
public:
    virtual void OnSize(const ISizeEvent& event) = 0;
    virtual void OnMove(const IPositionEvent& event) = 0;
    virtual void OnEnable(const IEnableEvent& event) = 0;
    /// No widget of the system reports it; targets ignore it.
    virtual void OnFourthEvent() = 0;
    virtual ~IWidgetBaseEventsTarget() = default;
};

} // namespace Orvex::GUI
