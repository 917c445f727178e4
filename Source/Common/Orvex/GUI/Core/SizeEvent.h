#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/GUI/Core/Event.h"

namespace Orvex::GUI {

/// A new size, in whole pixels.
class ISizeEvent : public virtual IEvent
{
public:
    virtual Core::C2DSize GetSize() const = 0;
};

} // namespace Orvex::GUI
