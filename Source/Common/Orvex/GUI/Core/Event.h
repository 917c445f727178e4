#pragma once

namespace Orvex::GUI {

class INativeEvent;

/// An event that reaches a widget or window: built on the stack of the native
/// method that received the message, passed by reference, gone when that
/// method returns. Nothing may keep a reference to it.
/// Thread: the GUI thread. Real-time safe: no.
class IEvent
{
public:
    /// The native message behind the event; never null (an event the framework
    /// makes itself has an empty native part).
    virtual INativeEvent* GetNativeEvent() const = 0;
    virtual ~IEvent() = default;
};

} // namespace Orvex::GUI
