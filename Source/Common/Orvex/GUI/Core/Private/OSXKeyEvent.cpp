/*
 * Answers key event queries from the wrapped native input event, leaving key codes and modifiers
 * to the shared input helpers and reading the character itself.
 */
#include "Orvex/GUI/Core/Private/OSXKeyEvent.h"

#include "Orvex/GUI/Core/Private/OSXInput.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Events/Event.h"

namespace Orvex::GUI::Private {

int COSXKeyEvent::GetKeyCode() const
{
    return OSXGUIUtils::GetKeyCode(m_Native.GetNSEvent());
}

int COSXKeyEvent::GetCharacter() const
{
    const Platform::Events::CEvent* event = OSXGUIUtils::AsNSEvent(m_Native.GetNSEvent());
    const Platform::Objects::CString* characters = event != nullptr ? event->GetCharacters() : nullptr;
    // Character codes are never negative, so -1 is free to mean that there is no single character;
    // Shift with the A key gives 65.
    if (characters == nullptr || characters->GetLength() != 1)
        return -1;
    return characters->GetCharacterAt(0);
}

bool COSXKeyEvent::IsModifierKeyDown(int key) const
{
    return OSXGUIUtils::IsModifierKeyDown(key, m_Native.GetNSEvent());
}

bool COSXModifierKeyEvent::IsModifierKeyDown(int key) const
{
    return OSXGUIUtils::IsModifierKeyDown(key, m_Native.GetNSEvent());
}

} // namespace Orvex::GUI::Private
