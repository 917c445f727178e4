#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Graphics/Core/FontDescription.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <string>

namespace Orvex::SkinEngine {

// Readers that turn the attributes of a skin element into settings, shared by
// the element callbacks of the skin UI builder. Numbers are read from the start
// of a value and need at least one digit ("50%" reads 50).
// Thread: the parsing thread. Real-time safe: no.

/// The largest width or height, in pixels, a skin may give a widget or cell:
/// anything larger would ask for bitmaps no screen shows.
constexpr int MaxSkinSize = 16384;

/// The value of the attribute `name`; "" when it is absent.
const char* ReadTextAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);

/// The name of the attribute `name` of a prefixed group: `prefix` (null for
/// none) followed by `name`.
std::string PrefixedName(const char* prefix, const char* name);

/// A size in pixels: `defaultValue` when the attribute is absent, does not
/// start with a number or ends in "%" (a relative size, read elsewhere);
/// otherwise -1 (automatic) stays, other negative values give 0 and values
/// above `MaxSkinSize` give `MaxSkinSize`.
int ReadFixedSize(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue);

/// `size` with "width" and "height" put in where they are given and not -1
/// (pixels): a widget sized by its content keeps the other direction.
Core::C2DSize ReadSizeOverride(const Containers::IConstNamedAttributes& attributes, Core::C2DSize size);

/// Applies "font_face", "font_size", "font_height", "font_width",
/// "font_weight", "text_decoration", "font_style", "font_quality" and
/// "font_escapement" to `font`, relative sizes ("%", "+", "-") counting from
/// the font's values before the call. Heights and widths stay in the int range.
void ApplyFontAttributes(Graphics::IFontDescription& font, const Containers::IConstNamedAttributes& attributes);

/// The system cursor kind named after "system::" (case-sensitive), or -1.
int GetSystemCursorKind(const char* name);

/// The line style of the attribute `name`: "dash" 1, "dot" 2, "dash_dot" 3,
/// "dash_dot_dot" 4, anything else 0 (solid).
int ReadLineStyleCode(const Containers::IConstNamedAttributes& attributes, const char* name);

/// The draw style of 3-D surfaces in prefix + "draw_style": "points" 0,
/// "wireframe" 1, anything else 2 (filled).
int Read3DDrawStyleCode(const Containers::IConstNamedAttributes& attributes, const char* prefix);

/// "multiline", "word_break", "text_h_align" and "text_v_align" as a text
/// format: single line and centred both ways unless they say otherwise.
Graphics::CTextFormat ReadTextFormatAttributes(const Containers::IConstNamedAttributes& attributes);

} // namespace Orvex::SkinEngine
