#pragma once

#include "Orvex/GUI/Core/Event.h"

namespace Orvex::GUI {

/// A change of the enabled state.
class IEnableEvent : public virtual IEvent
{
public:
    virtual bool IsEnabled() const = 0;
};

} // namespace Orvex::GUI
