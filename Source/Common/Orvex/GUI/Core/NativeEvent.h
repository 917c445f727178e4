#pragma once

#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI {

/// A native message as it arrived: its receiver, its selector and its
/// arguments, with the superclass's handling of it at hand.
/// Thread: the GUI thread. Real-time safe: no.
class INativeEvent
{
public:
    /// Sends the message, with its own arguments, to the implementation that
    /// `superclass` has for it (nothing when it has none); a message with a
    /// result keeps the result in the event.
    virtual void CallSuper(Platform::Objects::Class superclass) = 0;
    /// The receiver of the message.
    virtual Platform::Objects::id GetObject() const = 0;
    virtual Platform::Objects::SEL GetSelector() const = 0;
    /// The input event the message carries; null for none.
    virtual Platform::Objects::id GetNSEvent() const = 0;
    /// The message's other arguments, laid out as its class says; null for none.
    virtual void* GetArguments() = 0;
    virtual ~INativeEvent() = default;
};

} // namespace Orvex::GUI
