#pragma once

#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI::OSXGUIUtils {

/// The flipped class of a view class: this module's subclass of `superclass`
/// named "OSXGUIUtils_Flipped" + "_" + its name, whose views answer YES to
/// "isFlipped" (top-left origin, y downwards). Built and registered on first
/// use per superclass; null for null.
/// Thread: the GUI thread. Real-time safe: no.
Platform::Objects::Class GetFlippedClass(Platform::Objects::Class superclass);

} // namespace Orvex::GUI::OSXGUIUtils
