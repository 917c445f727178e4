#pragma once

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

} // namespace Orvex::DataModel::GUIWidgets
