#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/GUI/Core/Event.h"

namespace Orvex::GUI {

/// An event at a position, in the receiver's coordinates (whole pixels,
/// origin at the top-left corner, y downwards).
class IPositionEvent : public virtual IEvent
{
public:
    virtual Core::C2DPoint GetPosition() const = 0;
};

} // namespace Orvex::GUI
