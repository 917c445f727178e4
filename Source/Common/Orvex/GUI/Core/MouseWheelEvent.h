#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/ModifierKey.h"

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
