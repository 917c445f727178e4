#include "Platform/Presenter/EventTranslator.h"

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
            input.modifierFlags = event.type == KeyPress ? (input.modifierFlags | flag) : (input.modifierFlags & ~flag);
            return true;
        }
        input.kind = event.type == KeyPress ? SScreenInput::KeyDown : SScreenInput::KeyUp;
        input.characters = m_Keyboard.GetCharacters(key);
        XKeyEvent plain = key;
        plain.state &= ~static_cast<unsigned int>(ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
        input.charactersIgnoringModifiers = m_Keyboard.GetCharacters(plain);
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
