/*
 * Makes text fit to print in a terminal message. One pass over the bytes in Escape does the work
 * for all three public functions, which differ in the extra characters they escape and in how they
 * treat line ends.
 */
#include "Tools/zqhost/Host/QuotedText.h"

#include <cstdio>

namespace ZQHost {

namespace {

// Byte 0x1B becomes the four characters \x1b, which fit the buffer with their closing null.
std::string HexEscape(unsigned char byte)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
    return escaped;
}

/// The lead byte of the two-byte UTF-8 forms of 128 to 191; the C1 controls
/// are those whose second byte is below 0xA0.
constexpr unsigned char C1Lead = 0xC2;

/// `text` with its control characters escaped, and the characters of
/// `alsoEscaped` behind a backslash.
std::string Escape(const std::string& text, const char* alsoEscaped)
{
    std::string escaped;
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        const unsigned char byte = static_cast<unsigned char>(text[index]);
        const unsigned char next = index + 1 < text.size() ? static_cast<unsigned char>(text[index + 1]) : 0;
        if (byte != '\0' && std::string(alsoEscaped).find(static_cast<char>(byte)) != std::string::npos)
            escaped += std::string("\\") + static_cast<char>(byte);
        else if (byte == '\n')
            escaped += "\\n";
        else if (byte == '\t')
            escaped += "\\t";
        else if (byte == '\r')
            escaped += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            escaped += HexEscape(byte);
        else if (byte == C1Lead && next >= 0x80 && next < 0xA0)
        {
            // Both bytes are shown and the second is skipped, so C2 9B becomes \xc2\x9b. C2 before
            // a byte from A0 on is a printable character and falls through unchanged.
            escaped += HexEscape(byte) + HexEscape(next);
            ++index;
        }
        else
            escaped += static_cast<char>(byte);
    }
    return escaped;
}

} // namespace

std::string EscapeControls(const std::string& text)
{
    return Escape(text, "");
}

std::string QuoteText(const std::string& text)
{
    // Escaping the backslash keeps a typed \n, shown as \\n, apart from a real line end, shown as
    // \n.
    return "\"" + Escape(text, "\"\\") + "\"";
}

std::string IndentLines(const std::string& text)
{
    std::string lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        // Each line is escaped on its own, because EscapeControls would turn the line ends into
        // "\n" too. Two lines "a" and "b" come out as "a" and "  b".
        lines += EscapeControls(text.substr(start, end - start)) + "\n  ";
        start = end + 1;
    }
    return lines + EscapeControls(text.substr(start));
}

} // namespace ZQHost
