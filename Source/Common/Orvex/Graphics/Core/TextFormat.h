#pragma once

namespace Orvex::Containers {
class IConstNamedAttributes;
}

namespace Orvex::Graphics {

/// How a line of text is placed in a rectangle. Passed by value.
/// Thread: any. Real-time safe: yes.
class CTextFormat
{
public:
    /// Bits of `flags`.
    static constexpr int SingleLine = 1; // text is drawn and measured only with it
    static constexpr int WordBreak = 2;  // kept for the text drawers; surfaces ignore it

    /// Single line, centred both ways: what a text drawer starts with.
    CTextFormat() = default;
    CTextFormat(int flagsValue, int verticalAlignmentValue, int horizontalAlignmentValue)
        : flags(flagsValue), verticalAlignment(verticalAlignmentValue), horizontalAlignment(horizontalAlignmentValue)
    {
    }

    bool operator==(const CTextFormat& other) const
    {
        return flags == other.flags && verticalAlignment == other.verticalAlignment &&
               horizontalAlignment == other.horizontalAlignment;
    }
    bool operator!=(const CTextFormat& other) const { return !(*this == other); }

    int flags = SingleLine;
    /// 0 top, 1 centre, 2 bottom.
    int verticalAlignment = 1;
    /// 0 left, 1 centre, 2 right.
    int horizontalAlignment = 1;
};

/// The format a skin element asks for: single line unless "multiline" is
/// "true"; word break when "word_break" is "true"; "text_h_align" "left" 0,
/// "right" 2, anything else (or nothing) 1; "text_v_align" "top" 0, "bottom"
/// 2, anything else 1. Thread: any. Real-time safe: no.
CTextFormat TextFormatFromAttributes(const Containers::IConstNamedAttributes& attributes);

} // namespace Orvex::Graphics
