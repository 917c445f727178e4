#pragma once

#include "Platform/Objects/Geometry.h"

#include <string>
#include <vector>

namespace Platform::Menus {

/// Shows the list of a pop-up button (Controls/PopUpButton.h) on the display
/// as a menu of its titles, the `selected` one checked, and tracks it as a
/// person uses it (MenuTracker.h). The list opens over the button, whose
/// frame on the screen `screenFrame` is: its left edge on the button's and
/// the row of the selected title (the first without one) on the button's
/// face, moved as little as it takes to lie on the screen. Answers the
/// index picked; -1 when the menu was dismissed, and at once without a
/// display. The menu service installs it as the pop-up buttons' list shower
/// when it loads.
/// Thread: the GUI thread. Real-time safe: no.
int ShowPopUpButtonList(const std::vector<std::string>& titles, int selected, const Objects::SRect& screenFrame);

} // namespace Platform::Menus
