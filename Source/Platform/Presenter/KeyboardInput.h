#pragma once

#include <X11/Xlib.h>

#include <string>

namespace Platform::Presenter {

/// What the keys of a display type: the keyboard layout's characters, read
/// through an input context of Xlib's own tables when the display gives one
/// (it knows every keysym's character), else Latin-1 and the Unicode keysyms;
/// keys that type nothing give the layer's function-key characters
/// (Events/Event.h).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: owns its input method and context, which it closes before the
/// display connection they were opened on closes (the owner's duty).
class CKeyboardInput
{
public:
    explicit CKeyboardInput(Display* display);
    ~CKeyboardInput();
    CKeyboardInput(const CKeyboardInput&) = delete;
    CKeyboardInput& operator=(const CKeyboardInput&) = delete;

    /// What `key` types, as UTF-8 (a release types what its press typed).
    std::string GetCharacters(XKeyEvent key) const;
    /// The layer's modifier flags of an X event's modifier state.
    static unsigned int GetModifierFlags(unsigned int state);
    /// The modifier flag the modifier key of `keysym` holds; 0 for any other key.
    static unsigned int GetModifierKeyFlag(KeySym keysym);

private:
    XIM m_InputMethod = nullptr;
    XIC m_InputContext = nullptr;
};

} // namespace Platform::Presenter
