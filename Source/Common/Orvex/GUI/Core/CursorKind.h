#pragma once

namespace Orvex::GUI {

/// The system cursors a widget can show; a skin names them after "system::"
/// with the keyword given with each kind.
enum ECursorKind : int
{
    NormalCursor = 0,      // "normal": the arrow
    HandCursor = 1,        // "hand"
    CrossCursor = 2,       // "cross"
    WaitCursor = 3,        // "wait"
    UpCursor = 4,          // "up"
    SizeCursor = 5,        // "size"
    SizeHCursor = 6,       // "size_h"
    SizeVCursor = 7,       // "size_v"
    SizeUpLeftCursor = 8,  // "size_up_left"
    SizeUpRightCursor = 9, // "size_up_right"
    NotAllowedCursor = 10, // "no"
    WorkingCursor = 11,    // "working"
    IBeamCursor = 12,      // "Ibeam"
    OpenHandCursor = 13,   // "open_hand"
};

} // namespace Orvex::GUI
