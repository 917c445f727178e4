/*
 * Reads typed values out of named text attributes and expands references to variables inside
 * texts. The number and colour readers fall back to the caller's default, while the path reader
 * returns null for an absent attribute. ExpandAttributeReferences applies ExpandReferences to a
 * copy of each value and writes back just those that changed.
 */
#include "Orvex/Containers/NamedAttributesReaders.h"

#include "Orvex/CoreUtilities/StringFunctions.h"
#include "Orvex/System/FilePath.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orvex::Containers {

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    int value = 0;
    // The return value, not the number, signals failure: an attribute that parses as 0 is returned
    // as 0, not replaced by the default.
    if (CoreUtilities::StrToInt(attributes.GetValue(name), value, 10) == 0)
        return defaultValue;
    return value;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
    double value = 0.0;
    if (CoreUtilities::StrToDouble(attributes.GetValue(name), value) == 0)
        return defaultValue;
    return static_cast<float>(value);
}

Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                  Core::CRGBColor defaultValue)
{
    const char* value = attributes.GetValue(name);
    if (value == nullptr || std::strchr(value, '#') == nullptr)
        return defaultValue;
    // Unsigned and 64-bit, so that eight digits (a colour with alpha) keep their
    // low 24 bits instead of saturating.
    const unsigned long rgb = std::strtoul(value + 1, nullptr, 16);
    Core::CRGBColor color;
    // For "#FF8040" this gives red 255, green 128 and blue 64. "#80FF8040" gives the same colour,
    // because the masks drop the leading alpha byte.
    color.red = static_cast<unsigned char>((rgb >> 16) & 0xFF);
    color.green = static_cast<unsigned char>((rgb >> 8) & 0xFF);
    color.blue = static_cast<unsigned char>(rgb & 0xFF);
    return color;
}

char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder)
{
    const char* value = attributes.GetValue(name);
    // Just an absent attribute gives null; an empty value still goes through the path building
    // below.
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

// Scans for pairs of delimiters and builds the result in a separate string. The text is assigned
// at the very end, so it stays untouched when the function returns false.
bool ExpandReferences(const IConstNamedAttributes& variables, Core::CCharString& text, char delimiter)
{
    // The NUL would be found at the end of every text.
    if (delimiter == '\0')
        return false;
    const auto findDelimiter = [&](int from) { return text.FindChar(delimiter, from); };

    Core::CCharString expanded;
    Core::CCharString name;
    int copiedUpTo = 0;
    bool replaced = false;
    int opening = findDelimiter(0);
    while (opening >= 0)
    {
        const int closing = findDelimiter(opening + 1);
        // A delimiter without a partner is ordinary text and is kept with the tail.
        if (closing < 0)
            break;
        name.AssignSubString(text, opening + 1, closing - 1);
        const char* value = variables.GetValue(name.GetString());
        if (value == nullptr)
        {
            // The closing delimiter of an unknown name may open the next reference. With '%' as
            // delimiter, c known as "X" and b unknown, "a%b%c%" becomes "a%bX".
            opening = closing;
            continue;
        }
        // Copies the plain text since the last replacement, including any unknown references
        // skipped on the way.
        expanded.AppendChars(text.GetString() + copiedUpTo, opening - copiedUpTo);
        expanded.Append(value);
        copiedUpTo = closing + 1;
        replaced = true;
        // The search resumes in the original text, so delimiters inside an inserted value are not
        // expanded again.
        opening = findDelimiter(closing + 1);
    }
    if (!replaced)
        return false;
    expanded.Append(text.GetString() + copiedUpTo);
    text = std::move(expanded);
    return true;
}

bool ExpandAttributeReferences(const IConstNamedAttributes& variables, INamedAttributes& attributes, char delimiter)
{
    std::unique_ptr<IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    if (names == nullptr || values == nullptr)
        return false;
    bool changed = false;
    for (names->Begin(), values->Begin(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        Core::CCharString value(values->GetValue());
        if (ExpandReferences(variables, value, delimiter))
        {
            // Replaces the value while both iterators are running. This depends on the set keeping
            // iterators valid when the name is already present, as CNamedAttributes does.
            attributes.SetValue(names->GetValue(), value.GetString());
            changed = true;
        }
    }
    return changed;
}

} // namespace Orvex::Containers
