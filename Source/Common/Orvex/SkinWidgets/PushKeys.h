#pragma once

#include "Orvex/GUI/Core/KeyEvent.h"

namespace Orvex::DataModel::GUIWidgets {

/// The keys that push parameter buttons and toggle switches: Return, the four
/// arrows and the two page keys.
/// Thread: any. Real-time safe: yes.
inline bool IsPushKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    return code == GUI::ReturnKeyCode || (code >= GUI::UpArrowKeyCode && code <= GUI::PageDownKeyCode);
}

} // namespace Orvex::DataModel::GUIWidgets
