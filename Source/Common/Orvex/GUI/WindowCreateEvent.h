#pragma once

#include "Orvex/GUI/Event.h"

namespace Orvex::GUI {

/// A native object was made.
class IWindowCreateEvent : public virtual IEvent
{
};

} // namespace Orvex::GUI
