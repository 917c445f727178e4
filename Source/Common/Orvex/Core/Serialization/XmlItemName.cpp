#include "Orvex/Core/Serialization/XmlItemName.h"

#include <cstring>

namespace Orvex::Serialization {

namespace {

constexpr const char* EncodedPrefix = "xml.";

bool IsXmlName(const char* name)
{
    if (!IsXmlNameStart(*name))
        return false;
    while (*++name != '\0')
        if (!IsXmlNameCharacter(*name))
            return false;
    return true;
}

bool IsKeptAsItStands(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsXmlNameStart(char c)
{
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

} // namespace Orvex::Serialization
