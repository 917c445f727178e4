#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/ModifierKey.h"

namespace Orvex::GUI {

/// The framework's key codes (IKeyEvent::GetKeyCode). Codes 3, 13 and 14 are
/// never produced; a target treats them as any code it does not handle.
enum EKeyCode : int
{
    CharacterKeyCode = 0, // a key that types one character: read it with GetCharacter
    ReturnKeyCode = 1,
    SpaceKeyCode = 2,
    EscapeKeyCode = 4,
    ShiftKeyCode = 5,  // a change of the Shift key
    OptionKeyCode = 6, // a change of the Option key
    MenuKeyCode = 6,
    UpArrowKeyCode = 7,
    DownArrowKeyCode = 8,
    LeftArrowKeyCode = 9,
    RightArrowKeyCode = 10,
    PageUpKeyCode = 11,
    PageDownKeyCode = 12,
    NoKeyCode = 15, // no key event, no single character, or a key without use
};

/// A key event.
class IKeyEvent : public virtual IEvent
{
public:
    /// An `EKeyCode`.
    virtual int GetKeyCode() const = 0;
    /// The one character typed, modifiers applied, as a UTF-16 code unit;
    /// -1 when the key typed not exactly one.
    virtual int GetCharacter() const = 0;
    /// `key`: an `EModifierKey`.
    virtual bool IsModifierKeyDown(int key) const = 0;
    /// The number of presses the event stands for; 1 on this platform.
    virtual int GetRepeatCount() const = 0;
};

} // namespace Orvex::GUI
