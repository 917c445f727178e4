#pragma once

#include "Orvex/Core/Command.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// The menu item target: a desktop object of this module's class
// "CPopupMenu_CMenuItemTarget" whose "menuItemSelected:" finds the index of
// the sending item in its menu and runs a framework command with it.
// Thread: the GUI thread. Real-time safe: no.

/// The class, built and registered on first use.
Platform::Objects::Class GetMenuItemTargetClass();
/// A new target reporting the items of `menu` to `command`. Ownership: the
/// caller releases the target and keeps the command and the menu alive as
/// long.
Platform::Objects::id CreateMenuItemTarget(Core::TIArgCommand<int>* command, Platform::Objects::id menu);
void SetMenuItemTargetMenu(Platform::Objects::id target, Platform::Objects::id menu);

} // namespace Orvex::GUI::OSXGUIUtils
