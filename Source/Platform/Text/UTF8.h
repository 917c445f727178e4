#pragma once

namespace Platform::Text {

/// Whether `text` (not null) is well-formed UTF-8 (RFC 3629: no overlong
/// forms, no surrogates, nothing past U+10FFFF). Checked by the layer rather
/// than by fontconfig or HarfBuzz, so that making a font loads neither and a
/// line is never laid out from text they would have to mend.
/// Thread: any. Real-time safe: yes.
bool IsUTF8(const char* text);

/// Whether `byte` goes on with a UTF-8 character rather than starting one.
/// Thread: any. Real-time safe: yes.
constexpr bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace Platform::Text
