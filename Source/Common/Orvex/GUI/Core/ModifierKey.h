#pragma once

namespace Orvex::GUI {

/// The modifier keys that input events tell about (IsModifierKeyDown). Any
/// other index answers false; the Command key has none.
enum EModifierKey : int
{
    OptionModifierKey = 0,
    ShiftModifierKey = 1,
    ControlModifierKey = 2,
};

} // namespace Orvex::GUI
