/*
 * Converts zero-terminated UTF-16 text to UTF-8 in a single pass. Surrogate pairs are joined into
 * one code point, and an unpaired surrogate becomes U+FFFD. EncodeUTF8 replaces the contents of
 * the caller's buffer, so one string can serve many calls.
 */
#include "Orvex/SkinEngine/Parser/XMLText.h"

namespace Orvex::SkinEngine {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Each continuation byte carries six bits, and the lead byte holds the rest. U+20AC, for example,
// becomes E2 82 AC.
void AppendCodePoint(char32_t code, std::string& out)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

void EncodeUTF8(const XMLCh* text, std::string& out)
{
    out.clear();
    if (text == nullptr)
        return;
    for (const XMLCh* unit = text; *unit != 0; ++unit)
    {
        char32_t code = *unit;
        if (code < 0x80)
        {
            out += static_cast<char>(code);
            continue;
        }
        // Reading one unit ahead stays within the text: at the end it meets the terminating zero,
        // which is no low surrogate.
        if (IsHighSurrogate(code) && IsLowSurrogate(unit[1]))
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(unit[1]) - 0xDC00);
            ++unit;
        }
        else if (IsHighSurrogate(code) || IsLowSurrogate(code))
            code = ReplacementCharacter;
        AppendCodePoint(code, out);
    }
}

Core::CCharString TranscodeToUTF8(const XMLCh* text)
{
    std::string encoded;
    EncodeUTF8(text, encoded);
    return Core::CCharString(encoded.c_str());
}

} // namespace Orvex::SkinEngine
