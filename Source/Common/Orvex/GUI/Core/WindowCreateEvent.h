#pragma once

#include "Orvex/GUI/Core/Event.h"

namespace Orvex::GUI {

/// A native object was made.
class IWindowCreateEvent : public virtual IEvent
{
};

} // namespace Orvex::GUI
