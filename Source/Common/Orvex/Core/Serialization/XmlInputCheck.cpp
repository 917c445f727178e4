#include "Orvex/Core/Serialization/XmlInputCheck.h"

#include "Orvex/Core/Serialization/XmlItemName.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace Orvex::Serialization {

namespace {

/// The high bit of each of eight bytes.
constexpr std::uint64_t AsciiMask = 0x8080808080808080u;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

bool StartsWith(const char* p, const char* prefix)
{
    for (; *prefix != '\0'; ++p, ++prefix)
        if (*p != *prefix)
            return false;
    return true;
}

bool StartsWithNoCase(const char* p, const char* prefix)
{
    for (; *prefix != '\0'; ++p, ++prefix)
    {
        const char c = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p - 'A' + 'a') : *p;
        if (c != *prefix)
            return false;
    }
    return true;
}

/// Reads the text the way TinyXML's parser does, without building anything.
/// Every step moves forward, so the scan ends at the NUL; each character is
/// looked at a bounded number of times, so the scan takes time in proportion
/// to the text. The text goes through no string function of the C library:
/// under the address sanitizer each call measures the whole rest of the text.
class CMarkupScan
{
public:
    CMarkupScan(bool utf8) : m_Utf8(utf8) {}

    bool IsWithin(const char* p, const SXmlBounds& bounds)
    {
        int depth = 0;
        while (*p != '\0')
        {
            // Plain text, most of a file, moves on in a loop of its own.
            while (*p != '\0' && *p != '<' && *p != '&')
                ++p;
            if (*p == '\0')
                break;
            if (*p != '<')
                p = SkipCharacter(p);
            else if (StartsWithNoCase(p, "<?xml"))
                p = SkipDeclaration(p + 5);
            else if (StartsWith(p, "<!--"))
                p = SkipPast(p + 4, "-->");
            else if (StartsWith(p, "<![CDATA["))
                p = SkipPast(p + 9, "]]>");
            else if (p[1] == '/')
            {
                // A wrong end tag stops the parser; a right one closes an element.
                if (depth > 0)
                    --depth;
                p = SkipPast(p + 2, ">");
            }
            else if (!IsXmlNameStart(p[1]))
                p = SkipPast(p + 1, ">");
            else
            {
                bool opens = false;
                int attributes = 0;
                p = SkipStartTag(p, opens, attributes);
                if (attributes > bounds.maximumAttributes || (opens && ++depth > bounds.maximumDepth))
                    return false;
            }
        }
        return true;
    }

private:
    const char* SkipSpace(const char* p) const
    {
        for (;;)
        {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            if (m_Utf8 && u[0] == 0xEF &&
                ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF))))
                p += 3;
            else if (IsXmlSpace(*p))
                ++p;
            else
                return p;
        }
    }

    /// One character of text or of a quoted value. TinyXML reads a character
    /// reference by looking for the next ";" and checking the digits back from
    /// it to the nearest "x" (or "#"): "&#x" ... "x41;" is one character, with
    /// whatever markup lies between. A reference it rejects ends its parse, so
    /// the scan may then go on byte by byte. Many references before one far
    /// ";" share its search and its digits.
    const char* SkipCharacter(const char* p)
    {
        if (p[0] != '&' || p[1] != '#' || p[2] == '\0')
            return p + 1;
        const bool hexadecimal = p[2] == 'x';
        const char* semicolon = FindSemicolon(p + (hexadecimal ? 3 : 2));
        if (*semicolon != ';')
            return p + 1;
        // The digits before the ";" end at the "x" (or "#") of this reference
        // at the latest, since neither is a digit of its kind.
        const char* digits = hexadecimal ? m_HexDigits : m_DecimalDigits;
        return digits[-1] == (hexadecimal ? 'x' : '#') ? semicolon + 1 : p + 1;
    }

    /// The first ";" from `from` on, or the NUL. The scan asks from ever later
    /// places, so a search goes on from where the last one ended. `from`
    /// follows the "#" or "x" of a reference, where the runs of digits back
    /// from the ";" end at the latest.
    const char* FindSemicolon(const char* from)
    {
        if (m_Semicolon != nullptr && m_Semicolon >= from)
            return m_Semicolon;
        const char* p = from;
        while (*p != '\0' && *p != ';')
            ++p;
        m_Semicolon = p;
        m_DecimalDigits = p;
        while (*(m_DecimalDigits - 1) >= '0' && *(m_DecimalDigits - 1) <= '9')
            --m_DecimalDigits;
        m_HexDigits = p;
        while (std::isxdigit(static_cast<unsigned char>(*(m_HexDigits - 1))))
            --m_HexDigits;
        return p;
    }

    /// Text up to and past the `quote` that closes a value.
    const char* SkipQuoted(const char* p, char quote)
    {
        while (*p != '\0' && *p != quote)
            p = SkipCharacter(p);
        return *p == quote ? p + 1 : p;
    }

    /// Past the first `terminator` from `p` on, or to the NUL.
    static const char* SkipPast(const char* p, const char* terminator)
    {
        const size_t length = std::strlen(terminator);
        for (; *p != '\0'; ++p)
            if (StartsWith(p, terminator))
                return p + length;
        return p;
    }

    static const char* SkipName(const char* p)
    {
        while (IsXmlNameCharacter(*p))
            ++p;
        return p;
    }

    /// From a name to after its value: a quoted value may hold any markup
    /// character; an unquoted one ends at white space, "/" or ">".
    const char* SkipAttribute(const char* p)
    {
        p = SkipSpace(SkipName(p));
        if (*p != '=')
            return p;
        p = SkipSpace(p + 1);
        if (*p == '"' || *p == '\'')
            return SkipQuoted(p + 1, *p);
        while (*p != '\0' && !IsXmlSpace(*p) && *p != '/' && *p != '>' && *p != '"' && *p != '\'')
            ++p;
        return p;
    }

    /// From "<name" to after ">" (`opens` set) or "/>", counting the
    /// attributes read on the way; where the parser would report an error the
    /// scan goes on as plain text.
    const char* SkipStartTag(const char* p, bool& opens, int& attributes)
    {
        p = SkipName(p + 1);
        for (;;)
        {
            p = SkipSpace(p);
            if (*p == '>')
            {
                opens = true;
                return p + 1;
            }
            if (*p == '/')
                return p[1] == '>' ? p + 2 : p + 1;
            if (!IsXmlNameStart(*p))
                return p;
            ++attributes;
            p = SkipAttribute(p);
        }
    }

    /// The declaration reads the attributes version, encoding and standalone
    /// (quoted values may hold ">") and steps over anything else up to ">".
    const char* SkipDeclaration(const char* p)
    {
        for (;;)
        {
            if (*p == '>')
                return p + 1;
            p = SkipSpace(p);
            if (*p == '\0')
                return p;
            if (StartsWithNoCase(p, "version") || StartsWithNoCase(p, "encoding") ||
                StartsWithNoCase(p, "standalone"))
                p = SkipAttribute(p);
            else
                while (*p != '\0' && *p != '>' && !IsXmlSpace(*p))
                    ++p;
        }
    }

    bool m_Utf8;
    /// The last ";" found (or the NUL when there was none), and where the runs
    /// of decimal and of hexadecimal digits before it start.
    const char* m_Semicolon = nullptr;
    const char* m_DecimalDigits = nullptr;
    const char* m_HexDigits = nullptr;
};

} // namespace

bool IsValidUtf8(const char* text, size_t length)
{
    const auto* u = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length)
    {
        // Runs of ASCII, nearly all of a settings or preset file, are checked
        // eight bytes at a time.
        while (length - i >= sizeof(std::uint64_t))
        {
            std::uint64_t eight = 0;
            std::memcpy(&eight, u + i, sizeof eight);
            if ((eight & AsciiMask) != 0)
                break;
            i += sizeof eight;
        }
        if (i == length)
            break;
        const unsigned char lead = u[i];
        size_t count = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80)
            count = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            count = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            count = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            count = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;
        if (length - i - 1 < count)
            return false;
        for (size_t k = 1; k <= count; ++k)
        {
            const unsigned char c = u[i + k];
            if (!IsContinuation(c) || (k == 1 && (c < low || c > high)))
                return false;
        }
        i += count + 1;
    }
    return true;
}

bool IsXmlWithinBounds(const char* text, bool utf8, const SXmlBounds& bounds)
{
    return text == nullptr || CMarkupScan(utf8).IsWithin(text, bounds);
}

} // namespace Orvex::Serialization
