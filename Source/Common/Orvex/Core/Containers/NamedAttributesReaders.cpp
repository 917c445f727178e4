/*
 * Turns attribute texts into integers, floats, colours and paths, and replaces delimited variable
 * names inside them. The typed readers fetch the text with GetValue and fall back to the caller's
 * default when it does not parse. The expansion overloads share one scanner that writes to a
 * separate string, so a text is overwritten only after it has been read completely.
 */
#include "Orvex/Core/Containers/NamedAttributesReaders.h"

#include "Orvex/Core/System/FilePath.h"
#include "Orvex/Core/Utilities/StringFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Orvex::Containers {

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    int value = 0;
    // A result of 0 means nothing was read, and the content of value is then ignored.
    if (CoreUtilities::StrToInt(attributes.GetValue(name), value, 10) == 0)
        return defaultValue;
    return value;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    const char* text = attributes.GetValue(name);
    double value = 0.0;
    const int length = CoreUtilities::StrToDouble(text, value);
    // "nan" and "inf" are numbers to the C library, not to a skin: a value
    // every setter would have to refuse.
    if (length == 0 ||
        std::find_if(text, text + length, [](char c) { return c >= '0' && c <= '9'; }) == text + length)
        return defaultValue;
    // Clamped while still a double, because converting a value outside float's range is undefined:
    // "1e300" becomes the largest float.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(value > largest ? largest : (value < -largest ? -largest : value));
}

Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                  Core::CRGBColor defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr || value[0] != '#')
        return defaultValue;
    // Counting the digits first keeps out signs, spaces and a "0x" prefix that strtoul would
    // accept. "#F80" passes with 3 digits and reads as 0x000F80: red 0, green 15, blue 128.
    const std::size_t digits = std::strspn(value + 1, "0123456789abcdefABCDEF");
    if (digits == 0 || digits > 6 || value[1 + digits] != '\0')
        return defaultValue;
    const unsigned long rgb = std::strtoul(value + 1, nullptr, 16);
    Core::CRGBColor color;
    color.red = static_cast<unsigned char>((rgb >> 16) & 0xFF);
    color.green = static_cast<unsigned char>((rgb >> 8) & 0xFF);
    color.blue = static_cast<unsigned char>(rgb & 0xFF);
    return color;
}

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr)
        return nullptr;
    System::CFilePath path(baseFolder);
    path.AppendComponent(value);
    path.Normalize();
    return path.Duplicate();
}

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr && text != nullptr && std::strcmp(value, text) == 0;
}

bool ExpandReferences(const IConstNamedAttributes& variables, const char* text, char delimiter,
                      std::string& expanded)
{
    // The NUL would be found at the end of every text.
    if (text == nullptr || delimiter == '\0')
        return false;
    // Most names fit the string's own room: looking one up allocates nothing.
    std::string name;
    const char* copiedUpTo = text;
    bool replaced = false;
    const char* opening = std::strchr(text, delimiter);
    while (opening != nullptr)
    {
        const char* closing = std::strchr(opening + 1, delimiter);
        if (closing == nullptr)
            break;
        name.assign(opening + 1, closing);
        const char* value = variables.GetValue(name.c_str());
        if (value == nullptr)
        {
            // The closing delimiter may open the next name. copiedUpTo stays put, so the skipped
            // text is later copied unchanged: in "cost $5 and $a$" the name "5 and " is unknown,
            // then "a" is tried.
            opening = closing;
            continue;
        }
        if (!replaced)
            expanded.clear();
        expanded.append(copiedUpTo, opening);
        expanded.append(value);
        // The scan goes on in the source text behind the reference, so delimiters inside an
        // inserted value are not expanded again and a variable naming itself cannot loop.
        copiedUpTo = closing + 1;
        replaced = true;
        opening = std::strchr(copiedUpTo, delimiter);
    }
    if (!replaced)
        return false;
    expanded.append(copiedUpTo);
    return true;
}

bool ExpandReferences(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
    // A buffer of its own, since the scanner still reads from text while writing.
    std::string expanded;
    if (!ExpandReferences(variables, text.GetString(), delimiter, expanded))
        return false;
    text = expanded.c_str();
    return true;
}

bool ExpandAttributeReferences(const IConstNamedAttributes& variables, INamedAttributes& attributes, char delimiter)
{
    bool changed = false;
    std::string expanded;
    // Storing back during the walk is allowed because each name is already present, so only its
    // value is replaced. If both arguments are the same set, later values see the earlier
    // replacements.
    ForEachAttribute(attributes, [&](const char* name, const char* value) {
        if (ExpandReferences(variables, value, delimiter, expanded))
        {
            attributes.SetValue(name, expanded.c_str());
            changed = true;
        }
    });
    return changed;
}

} // namespace Orvex::Containers
