#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/NativeEvent.h"

namespace Orvex::GUI::Private {

/// An event that is only its native message: what a native widget hands its
/// targets and events handler for messages it does not read itself.
/// Thread: the GUI thread. Real-time safe: yes.
/// Ownership: refers to the native event, which outlives it.
class CEvent : public virtual IEvent
{
public:
    explicit CEvent(INativeEvent& native) : m_Native(native) {}

    INativeEvent* GetNativeEvent() const override { return &m_Native; }

private:
    INativeEvent& m_Native;
};

} // namespace Orvex::GUI::Private
