#pragma once

#include <string>

namespace SkinArt {

/// Draws every picture of the factory skin into `folder` (which must exist)
/// as PNG files; film strips hold their frames top to bottom. The sizes and
/// frame counts are those the skin's elements declare. Each picture of a
/// control that takes the keys and the wheel has a twin with "_focus" before
/// its extension, the same ringed in one colour for all accents:
/// - "knob_<accent>.png" and "knob_<accent>_bipolar.png": 65 frames of 36 × 36,
///   the value ring from the start (bipolar: from the centre) to the pointer;
/// - "switch_<accent>.png": 2 frames of 28 × 16, off then on;
/// - "meter_peak.png" and "meter_reduction.png": 25 frames of 10 × 120, the
///   level lit from the bottom, the gain reduction from the top;
/// - "led_clip.png": 2 frames of 12 × 12;
/// - "field.png": 64 × 18, the box of a drop-down list;
/// - "button_<name>.png" with "_hover" and "_pushed": 56 × 20 each (the
///   focus twin of the normal picture is "button_<name>_focus.png");
/// - "bypass.png": 2 frames of 56 × 20, off then lit;
/// - "panel_*.png" and "screen_*.png": the nine parts of two frames, corners
///   8 × 8, edges 8 thick and 64 long, centre 64 × 64;
/// - "background.png": a 96 × 96 tile.
/// Accents: "mid", "side", "global"; buttons: "menu", "load", "save", "undo",
/// "redo", "reset".
/// False when a file could not be written.
/// Thread: the program's one thread. Real-time safe: no.
bool DrawSkinArt(const std::string& folder);

} // namespace SkinArt
