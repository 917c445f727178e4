#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/NativeEvent.h"

namespace Orvex::GUI::Private {

/// The empty native part of the events the framework makes itself: no
/// receiver, no selector, no arguments, and nothing to pass on.
/// Thread: the GUI thread. Real-time safe: yes.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    INativeEvent* GetNativeEvent() const override { return const_cast<CDummyEvent*>(this); }
    void CallSuper(Platform::Objects::Class) override {}
    Platform::Objects::id GetObject() const override { return nullptr; }
    Platform::Objects::SEL GetSelector() const override { return nullptr; }
    Platform::Objects::id GetNSEvent() const override { return nullptr; }
    void* GetArguments() override { return nullptr; }
};

} // namespace Orvex::GUI::Private
