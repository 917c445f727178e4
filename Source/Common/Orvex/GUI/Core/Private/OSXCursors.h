#pragma once

#include "Platform/Objects/Runtime.h"

namespace Platform::Cursors {
class CCursor;
}

namespace Orvex::GUI::OSXGUIUtils {

// The desktop's cursors for the framework's cursor kinds (`ECursorKind`):
// "hand" the pointing hand, "cross" the crosshair, "up" the resize-up cursor,
// "size" and "size_h" left-right, "size_v" up-down, "no" not allowed,
// "Ibeam" the I-beam, "open_hand" the open hand; every other kind ("normal",
// "wait", the diagonals, "working" and unknown values) the arrow.
// Thread: the GUI thread. Real-time safe: no.

/// The cursor of a kind (no reference for the caller).
Platform::Cursors::CCursor* GetCursorForKind(int kind);
/// The same with one reference that the caller owns.
Platform::Cursors::CCursor* GetCursor(int kind);
/// The cursor shown now.
Platform::Cursors::CCursor* GetCurrentCursor();
/// Shows `cursor` unless it is shown already; nothing for an object that is no
/// cursor.
void SetCursor(Platform::Objects::id cursor);

} // namespace Orvex::GUI::OSXGUIUtils
