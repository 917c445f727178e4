#pragma once

#include "Orvex/GUI/Core/ModifierKey.h"
#include "Orvex/GUI/Core/PositionEvent.h"

namespace Orvex::GUI {

/// The mouse buttons (IsButtonDown). Any other index answers false.
enum EMouseButton : int
{
    LeftMouseButton = 0,
    RightMouseButton = 1,
    MiddleMouseButton = 2,
};

/// A mouse event: where, which buttons were held and which modifier keys
/// (as they were when the event happened).
class IMouseEvent : public virtual IPositionEvent
{
public:
    /// `key`: an `EModifierKey`.
    virtual bool IsModifierKeyDown(int key) const = 0;
    /// `button`: an `EMouseButton`.
    virtual bool IsButtonDown(int button) const = 0;
    virtual bool IsAnyButtonDown() const = 0;
};

} // namespace Orvex::GUI
