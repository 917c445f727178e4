/*
 * Turns item names into names an XML document can carry, and back again. MakeXmlItemName copies a
 * name that already is an XML name without the reserved prefix, and escapes any other byte by byte
 * behind that prefix. ReadXmlItemName undoes the escapes and then encodes its result again, so
 * that only the spelling the writer would choose is accepted.
 */
#include "Orvex/Core/Serialization/XmlItemName.h"

#include <cstring>
#include <utility>

namespace Orvex::Serialization {

namespace {

constexpr const char* EncodedPrefix = "xml.";

bool IsXmlName(const char* name)
{
    // An empty name fails here, as its NUL is no name start, so the loop below never steps past
    // the end.
    if (!IsXmlNameStart(*name))
        return false;
    while (*++name != '\0')
        if (!IsXmlNameCharacter(*name))
            return false;
    return true;
}

bool IsKeptAsItStands(char c)
{
    // The underscore is left out because it opens an escape: "a_ b" is stored as "xml.a_5F_20b".
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

/// The value of the upper-case hexadecimal digit `c`, or -1.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsXmlNameStart(char c)
{
    // Where char is signed, bytes from 128 on would be negative and miss the last test.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u >= 127;
}

bool IsXmlNameCharacter(char c)
{
    return IsXmlNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

std::string MakeXmlItemName(const char* name)
{
    const size_t prefixLength = std::strlen(EncodedPrefix);
    if (IsXmlName(name) && std::strncmp(name, EncodedPrefix, prefixLength) != 0)
        return name;
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded(EncodedPrefix);
    for (; *name != '\0'; ++name)
    {
        if (IsKeptAsItStands(*name))
        {
            encoded += *name;
            continue;
        }
        const auto byte = static_cast<unsigned char>(*name);
        encoded += '_';
        encoded += digits[byte >> 4];
        encoded += digits[byte & 0x0F];
    }
    return encoded;
}

bool ReadXmlItemName(const char* xmlName, std::string& name)
{
    const size_t prefixLength = std::strlen(EncodedPrefix);
    std::string read;
    if (std::strncmp(xmlName, EncodedPrefix, prefixLength) != 0)
        read = xmlName;
    else
    {
        for (const char* at = xmlName + prefixLength; *at != '\0'; ++at)
        {
            if (*at != '_')
            {
                read += *at;
                continue;
            }
            const int high = HexDigitValue(at[1]);
            // The second digit is read only after a valid first one, so a name that ends right
            // after "_" is not read past its NUL.
            const int low = high < 0 ? -1 : HexDigitValue(at[2]);
            if (low < 0)
                return false;
            // The code "_00" yields a NUL, at which c_str() would end early in the check below;
            // hence the separate search for it.
            read += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    // Only the one name stored so reads the item back; "xml.abc" stores no
    // name, as "abc" is stored as it stands.
    if (read.find('\0') != std::string::npos || MakeXmlItemName(read.c_str()) != xmlName)
        return false;
    name = std::move(read);
    return true;
}

} // namespace Orvex::Serialization
