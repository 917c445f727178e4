/*
 * Turns X key events into UTF-8 text and X modifier state into the layer's flags. The constructor
 * tries to open an input context, and whether that worked decides which of two lookups
 * GetCharacters uses. On both paths the keysym is checked for a function character first, and the
 * text looked up counts only when there is none. The modifier translations are static and need no
 * display.
 */
#include "Platform/Presenter/KeyboardInput.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/String.h"
#include "Platform/Presenter/X11Functions.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

namespace Platform::Presenter {

namespace {

// The character the desktop reports for a key that types none of its own; 0
// for a key that types one. The keypad's keys, with Num Lock off, are the
// keys they stand for.
unsigned int FunctionCharacter(KeySym keysym)
{
    switch (keysym)
    {
    case XK_Up:
    case XK_KP_Up:
        return Events::UpArrowCharacter;
    case XK_Down:
    case XK_KP_Down:
        return Events::DownArrowCharacter;
    case XK_Left:
    case XK_KP_Left:
        return Events::LeftArrowCharacter;
    case XK_Right:
    case XK_KP_Right:
        return Events::RightArrowCharacter;
    case XK_Insert:
    case XK_KP_Insert:
        return Events::InsertCharacter;
    case XK_Delete:
    case XK_KP_Delete:
        return Events::DeleteFunctionCharacter;
    case XK_Home:
    case XK_KP_Home:
        return Events::HomeCharacter;
    case XK_End:
    case XK_KP_End:
        return Events::EndCharacter;
    case XK_Page_Up:
    case XK_KP_Page_Up:
        return Events::PageUpCharacter;
    case XK_Page_Down:
    case XK_KP_Page_Down:
        return Events::PageDownCharacter;
    case XK_Menu:
        return Events::MenuCharacter;
    case XK_Print:
        return Events::PrintCharacter;
    // Backspace gives U+007F, which keeps it distinct from the forward Delete key and its function
    // character above.
    case XK_BackSpace:
        return 0x7F;
    case XK_ISO_Left_Tab:
        return Events::BackTabCharacter;
    default:
        break;
    }
    // The F keysyms run without gaps, so the offset carries over: XK_F5 gives F1Character + 4.
    if (keysym >= XK_F1 && keysym <= XK_F35)
        return Events::F1Character + static_cast<unsigned int>(keysym - XK_F1);
    return 0;
}

// Keysyms from 0x1000100 on name the Unicode character of their low bits.
constexpr KeySym UnicodeKeysymBase = 0x1000000;

} // namespace

// Without an input method server: the keyboard layout's characters come from
// Xlib's own tables, whatever input method the environment names.
CKeyboardInput::CKeyboardInput(Display* display)
{
    // Set before XOpenIM, which reads the modifiers to pick the input method.
    XSetLocaleModifiers("@im=none");
    m_InputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
    if (m_InputMethod == nullptr)
        return;
    m_InputContext = XCreateIC(m_InputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, nullptr);
    if (m_InputContext != nullptr)
        return;
    // A method without a context is of no use here; closing it leaves both members null, and
    // GetCharacters takes the plain lookup.
    XCloseIM(m_InputMethod);
    m_InputMethod = nullptr;
}

CKeyboardInput::~CKeyboardInput()
{
    // The context was made from the method, so it goes first.
    if (m_InputContext != nullptr)
        XDestroyIC(m_InputContext);
    if (m_InputMethod != nullptr)
        XCloseIM(m_InputMethod);
}

std::string CKeyboardInput::GetCharacters(XKeyEvent key) const
{
    char buffer[64] = {};
    KeySym keysym = NoSymbol;
    int length = 0;
    std::string text;
    if (m_InputContext != nullptr)
    {
        // A release types what its press typed; only presses may be looked up.
        key.type = KeyPress;
        Status status = XLookupNone;
        length = Xutf8LookupString(m_InputContext, &key, buffer, sizeof buffer - 1, &keysym, &status);
        // On any other status the buffer holds no text; on XBufferOverflow the length is the size
        // needed, which exceeds the buffer.
        if (status != XLookupChars && status != XLookupBoth)
            length = 0;
        // Checked before the text, since Xlib also gives control characters for keys such as
        // Backspace and Delete.
        if (const unsigned int function = FunctionCharacter(keysym))
            Objects::AppendUTF8(text, function);
        else
            text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
        return text;
    }
    // The bytes are Latin-1, so each is encoded by itself: 0xE9 becomes C3 A9. A Unicode keysym
    // that gives no bytes is decoded instead: 0x10020AC gives U+20AC.
    length = XLookupString(&key, buffer, sizeof buffer, &keysym, nullptr);
    if (const unsigned int function = FunctionCharacter(keysym))
        Objects::AppendUTF8(text, function);
    else if (length == 0 && keysym > UnicodeKeysymBase + 0xFF && keysym <= UnicodeKeysymBase + 0x10FFFF)
        Objects::AppendUTF8(text, static_cast<unsigned int>(keysym - UnicodeKeysymBase));
    else
        for (int i = 0; i < length; ++i)
            Objects::AppendUTF8(text, static_cast<unsigned char>(buffer[i]));
    return text;
}

unsigned int CKeyboardInput::GetModifierFlags(unsigned int state)
{
    // Other bits of the state, such as Caps Lock and the held buttons, are dropped.
    unsigned int flags = 0;
    if ((state & ShiftMask) != 0)
        flags |= Events::ShiftKeyMask;
    if ((state & ControlMask) != 0)
        flags |= Events::ControlKeyMask;
    if ((state & Mod1Mask) != 0)
        flags |= Events::AlternateKeyMask;
    if ((state & Mod4Mask) != 0)
        flags |= Events::CommandKeyMask;
    return flags;
}

unsigned int CKeyboardInput::GetModifierKeyFlag(KeySym keysym)
{
    // Meta counts as Alternate. Caps Lock falls to the default, so the event translator reports it
    // as a plain key.
    switch (keysym)
    {
    case XK_Shift_L:
    case XK_Shift_R:
        return Events::ShiftKeyMask;
    case XK_Control_L:
    case XK_Control_R:
        return Events::ControlKeyMask;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return Events::AlternateKeyMask;
    case XK_Super_L:
    case XK_Super_R:
        return Events::CommandKeyMask;
    default:
        return 0;
    }
}

} // namespace Platform::Presenter
