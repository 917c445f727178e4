/*
 * Reads key codes, modifier states and the mouse position from the desktop's input events. Each
 * event function first narrows the plain object to an input event, then chooses by event type or
 * modifier index, so other objects get a neutral answer.
 */
#include "Orvex/GUI/Core/Private/OSXInput.h"

#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Platform/Events/Event.h"
#include "Platform/Windows/Screen.h"

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using namespace Platform::Events;

namespace {

int KeyCodeOfCharacter(char16_t character)
{
    switch (character)
    {
    case 13:
        return ReturnKeyCode;
    case 32:
        return SpaceKeyCode;
    case 27:
        return EscapeKeyCode;
    case UpArrowCharacter:
        return UpArrowKeyCode;
    case DownArrowCharacter:
        return DownArrowKeyCode;
    case LeftArrowCharacter:
        return LeftArrowKeyCode;
    case RightArrowCharacter:
        return RightArrowKeyCode;
    case PageUpCharacter:
        return PageUpKeyCode;
    case PageDownCharacter:
        return PageDownKeyCode;
    case MenuCharacter:
        return MenuKeyCode;
    default:
        break;
    }
    // The function keys from User to Insert Line and from Previous to Mode
    // Switch have no use here.
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
        return NoKeyCode;
    // Ordinary characters share this one code, so 'a' and '7' cannot be told apart here; the
    // character itself has to be read separately.
    return CharacterKeyCode;
}

} // namespace

int GetKeyCode(id object)
{
    const CEvent* event = AsNSEvent(object);
    if (event == nullptr)
        return NoKeyCode;
    switch (event->GetType())
    {
    case KeyDown:
    case KeyUp:
    {
        // Characters without modifiers are used so that a key pressed with Option keeps its own
        // code instead of that of the composed character. They are read only for key events,
        // because AppKit raises an exception for other types.
        const CString* characters = event->GetCharactersIgnoringModifiers();
        if (characters == nullptr || characters->GetLength() != 1)
            return NoKeyCode;
        return KeyCodeOfCharacter(characters->GetCharacterAt(0));
    }
    case FlagsChanged:
        // Option is tested first, so with Option and Shift both held the result is OptionKeyCode.
        // The flags give the state after the change: releasing the last of the two gives
        // NoKeyCode.
        if ((event->GetModifierFlags() & AlternateKeyMask) != 0)
            return OptionKeyCode;
        if ((event->GetModifierFlags() & ShiftKeyMask) != 0)
            return ShiftKeyCode;
        return NoKeyCode;
    default:
        return NoKeyCode;
    }
}

bool IsModifierKeyDown(int index, id object)
{
    const CEvent* event = AsNSEvent(object);
    if (event == nullptr)
        return false;
    switch (index)
    {
    case OptionModifierKey:
        return (event->GetModifierFlags() & AlternateKeyMask) != 0;
    case ShiftModifierKey:
        return (event->GetModifierFlags() & ShiftKeyMask) != 0;
    case ControlModifierKey:
        return (event->GetModifierFlags() & ControlKeyMask) != 0;
    default:
        return false;
    }
}

Core::C2DPoint GetMouseScreenPosition()
{
    // The desktop reports the mouse from the bottom-left corner, so the y is flipped over the main
    // screen's height.
    return PointFromFrame(GetMainScreen(), CEvent::GetMouseLocation());
}

} // namespace Orvex::GUI::OSXGUIUtils
