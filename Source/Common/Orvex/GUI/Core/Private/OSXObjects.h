#pragma once

#include "Orvex/Graphics/Core/Color.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Runtime.h"

namespace Platform::Colors {
class CColor;
}
namespace Platform::Objects {
class CString;
}
namespace Platform::Windows {
class CScreen;
}

namespace Orvex::GUI::OSXGUIUtils {

// Desktop objects made from the framework's values, and the main screen.
// Thread: the GUI thread. Real-time safe: no.

/// A new desktop string of the UTF-8 `text` (empty for null). Ownership: the
/// caller's; it releases the string.
Platform::Objects::CString* CreateNSString(const char* text);
/// A new opaque desktop colour of `color`. Ownership: the caller's.
Platform::Colors::CColor* CreateNSColor(const Graphics::CColor& color);
/// The red, green and blue bytes of a desktop colour (each component × 255,
/// truncated); black for null, for an object that is no colour and for a
/// colour without an RGB form. Alpha is ignored.
Graphics::CColor ColorFromNSColor(Platform::Objects::id color);
/// The system colours: 0 the colour of text, 1 and 2 the colour behind text;
/// black for any other kind.
Graphics::CColor GetSystemColor(int kind);
/// The main screen: the first of the desktop's screens; null without one.
Platform::Windows::CScreen* GetMainScreen();
/// The main screen's frame; all zero without one.
Platform::Objects::SRect GetMainScreenFrame();

} // namespace Orvex::GUI::OSXGUIUtils
