#pragma once

#include <cairo.h>

namespace Platform::Text {

/// The rendering options of every face the layer draws: unhinted outlines
/// and advances (hinting moves glyphs by up to a pixel depending on the size
/// and the FreeType version), grey anti-aliasing. The caller destroys them.
/// Thread: GUI. Real-time safe: no.
cairo_font_options_t* CreateUnhintedFontOptions();

} // namespace Platform::Text
