#pragma once

#include "Orvex/Core/Command.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

// The action target: a desktop object of this module's class
// "COSXActionTarget" whose "onAction:" runs a framework command, so that a
// native control set to send "onAction:" to it runs the command on the GUI
// thread, synchronously, for every action.
// Thread: the GUI thread. Real-time safe: no.

/// The class, built and registered on first use.
Platform::Objects::Class GetActionTargetClass();
/// A new action target running `command` (the sender is ignored). Ownership:
/// the caller releases the target and keeps the command alive as long.
Platform::Objects::id CreateActionTarget(Core::ICommand* command);

} // namespace Orvex::GUI::OSXGUIUtils
