#pragma once

#include "Orvex/GUI/Core/KeyEvent.h"

namespace Orvex::DataModel::GUIWidgets {

/// Whether a typed character is one the parameter controls act on: "+" and
/// "-" step, "d" and "D" reset, "e" and "E" open the fine-edit dialog.
/// Thread: any. Real-time safe: yes.
inline bool IsParamEditCharacter(int character)
{
    switch (character)
    {
    case '+':
    case '-':
    case 'D':
    case 'd':
    case 'E':
    case 'e':
        return true;
    default:
        return false;
    }
}

/// Whether a key is the one that opens the fine-edit dialog: the dialog holds
/// the parameter captured until it closes, so the key's release must leave
/// the capture alone.
/// Thread: GUI. Real-time safe: yes.
inline bool IsFineEditKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == GUI::CharacterKeyCode &&
           (event.GetCharacter() == 'e' || event.GetCharacter() == 'E');
}

} // namespace Orvex::DataModel::GUIWidgets
