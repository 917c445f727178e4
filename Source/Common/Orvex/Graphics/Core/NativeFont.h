#pragma once

namespace Platform::Text {
class CFont;
}

namespace Orvex::Graphics {

class IFontDescription;

/// The native font of a description: the face named by the face name (the
/// platform's nearest when it has none of that name) at height × 0.75 points,
/// bold exactly at weight 700, italic when asked. Null when the face name is
/// not UTF-8 or the platform has no font. Ownership: the caller owns the
/// reference. Thread: GUI. Real-time safe: no.
Platform::Text::CFont* CreateNativeFont(const IFontDescription& description);

/// Sets the description from a native font through its setters: not
/// underlined, style flag clear, quality 2, escapement 0, width 0, the family
/// name as face (empty when it is not ASCII), height = size × 1.3333334
/// truncated, italic and weight 700 or 400 from the font's traits.
/// Thread: GUI. Real-time safe: no.
void ReadNativeFont(const Platform::Text::CFont* native, IFontDescription& description);

} // namespace Orvex::Graphics
