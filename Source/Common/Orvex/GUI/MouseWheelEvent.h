#pragma once

#include "Orvex/GUI/Event.h"
#include "Orvex/GUI/ModifierKey.h"

namespace Orvex::GUI {

/// A turn of the scroll wheel.
class IMouseWheelEvent : public virtual IEvent
{
public:
    /// Whole lines, up positive.
    virtual int GetDelta() const = 0;
    /// `key`: an `EModifierKey`.
    virtual bool IsModifierKeyDown(int key) const = 0;
};

} // namespace Orvex::GUI
