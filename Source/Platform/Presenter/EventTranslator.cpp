#include "Platform/Presenter/EventTranslator.h"

#include "Platform/Events/Event.h"
#include "Platform/Presenter/X11Functions.h"

#include <string>

namespace Platform::Presenter {

namespace {

// The button held during a motion, the left one first.
int HeldButton(unsigned int state)
{
    if ((state & Button1Mask) != 0)
        return 0;
    if ((state & Button3Mask) != 0)
        return 1;
    if ((state & Button2Mask) != 0)
        return 2;
    return -1;
}

// Whether `text` (UTF-8) starts with a character that is typed: no control
// character and none of the function-key characters (U+F700 to U+F7FF).
bool IsTypedCharacter(const std::string& text)
{
    if (text.empty())
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x20 || lead == 0x7F)
        return false;
    const bool functionKey = lead == 0xEF && text.size() > 1 && static_cast<unsigned char>(text[1]) >= 0x9C &&
                             static_cast<unsigned char>(text[1]) <= 0x9F;
    return !functionKey;
}

} // namespace

CEventTranslator::CEventTranslator(Display* display, Atom deleteWindow)
    : m_Keyboard(display), m_DeleteWindow(deleteWindow)
{
}

bool CEventTranslator::Translate(const XEvent& event, int number, SScreenInput& input) const
{
    input = SScreenInput{};
    input.window = number;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
    {
        const XButtonEvent& button = event.xbutton;
        input.x = button.x;
        input.y = button.y;
        input.modifierFlags = CKeyboardInput::GetModifierFlags(button.state);
        // Buttons 4 and 5 are the wheel's steps; their release says nothing.
        if (button.button == Button4 || button.button == Button5)
        {
            input.kind = SScreenInput::Wheel;
            input.wheelLines = button.button == Button4 ? 1.0f : -1.0f;
            return event.type == ButtonPress;
        }
        if (button.button != Button1 && button.button != Button2 && button.button != Button3)
            return false;
        input.kind = event.type == ButtonPress ? SScreenInput::ButtonDown : SScreenInput::ButtonUp;
        input.button = button.button == Button1 ? 0 : (button.button == Button3 ? 1 : 2);
        input.pressTime = static_cast<double>(button.time) / 1000.0;
        return true;
    }
    case MotionNotify:
        input.kind = SScreenInput::Motion;
        input.x = event.xmotion.x;
        input.y = event.xmotion.y;
        input.button = HeldButton(event.xmotion.state);
        input.modifierFlags = CKeyboardInput::GetModifierFlags(event.xmotion.state);
        return true;
    case KeyPress:
    case KeyRelease:
    {
        XKeyEvent key = event.xkey;
        input.x = key.x;
        input.y = key.y;
        input.modifierFlags = CKeyboardInput::GetModifierFlags(key.state);
        // The state of a modifier key's own event is the one before it.
        if (const unsigned int flag = CKeyboardInput::GetModifierKeyFlag(XLookupKeysym(&key, 0)))
        {
            input.kind = SScreenInput::FlagsChanged;
            input.modifierFlags =
                event.type == KeyPress ? (input.modifierFlags | flag) : (input.modifierFlags & ~flag);
            return true;
        }
        input.kind = event.type == KeyPress ? SScreenInput::KeyDown : SScreenInput::KeyUp;
        XKeyEvent plain = key;
        plain.state &= ~static_cast<unsigned int>(ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
        input.charactersIgnoringModifiers = m_Keyboard.GetCharacters(plain);
        // Here Control is the key of the shortcuts that the layer's desktop
        // gives to Command (cut, copy, paste, select all): a key that types a
        // character reaches the layer held with Command in place of Control,
        // typing what it types without Control, as Command types.
        if ((key.state & ControlMask) != 0 && (key.state & Mod4Mask) == 0 &&
            IsTypedCharacter(input.charactersIgnoringModifiers))
        {
            key.state &= ~static_cast<unsigned int>(ControlMask);
            input.modifierFlags = (input.modifierFlags & ~Events::ControlKeyMask) | Events::CommandKeyMask;
        }
        input.characters = m_Keyboard.GetCharacters(key);
        return true;
    }
    case EnterNotify:
    case LeaveNotify:
        input.kind = event.type == EnterNotify ? SScreenInput::Enter : SScreenInput::Leave;
        input.x = event.xcrossing.x;
        input.y = event.xcrossing.y;
        return true;
    case Expose:
        input.kind = SScreenInput::Exposed;
        return event.xexpose.count == 0;
    case ClientMessage:
        input.kind = SScreenInput::CloseRequest;
        return event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == m_DeleteWindow;
    default:
        return false;
    }
}

} // namespace Platform::Presenter
