/*
 * Turns the text attributes of skin elements into sizes, font settings, text formats and numeric
 * style codes. Keyword values are matched exactly through Lookup, ApplyKeyword or
 * IsAttributeEqual, while numeric sizes go through StrToInt and are then clamped or combined with
 * a current value. Absent or unknown input raises no error: it leaves the setting alone or selects
 * a fallback. The order of calls matters in ApplyFontAttributes, where later steps build on what
 * earlier ones set.
 */
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"
#include "Orvex/Core/Utilities/StringFunctions.h"
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace Orvex::SkinEngine {

namespace {

bool Contains(const char* text, char c)
{
    return std::strchr(text, c) != nullptr;
}

bool IsRelative(const char* text)
{
    // A sign anywhere in the text counts, not just at its start.
    return Contains(text, '+') || Contains(text, '-');
}

int ToInt(long long value)
{
    // Saturates instead of wrapping, so an oversized result stays at the nearest int limit.
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

/// `current` × `percent` / 100, truncated toward zero.
long long Percent(int current, int percent)
{
    // Widened before multiplying, because the product of two ints can exceed the int range even
    // when the final result fits.
    return static_cast<long long>(current) * percent / 100;
}

/// "font_height" and "font_width": a percentage of the current value, then,
/// when signed, an offset from it.
void ApplyRelativeSize(const Containers::IConstNamedAttributes& attributes, const char* name, int current,
                       void (Graphics::IFontDescription::*setter)(int), Graphics::IFontDescription& font)
{
    const char* text = attributes.GetValue(name);
    int n = 0;
    if (text == nullptr || CoreUtilities::StrToInt(text, n, 10) == 0)
        return;
    // With a current value of 20, "12" gives 12, "50%" gives 10, "-4" gives 16, and "-25%" gives
    // -5 + 20 = 15.
    long long value = n;
    if (Contains(text, '%'))
        value = Percent(current, n);
    if (IsRelative(text))
        value += current;
    (font.*setter)(ToInt(value));
}

void ApplyFontSize(const Containers::IConstNamedAttributes& attributes, Graphics::IFontDescription& font)
{
    const char* text = attributes.GetValue("font_size");
    int n = 0;
    if (text == nullptr || CoreUtilities::StrToInt(text, n, 10) == 0)
        return;
    // The sign is tested before the percent sign, so here "-10%" on a height of 20 is an offset of
    // -10 and gives 10; ApplyRelativeSize would take ten percent off instead.
    if (IsRelative(text))
    {
        const long long height = static_cast<long long>(font.GetHeight()) + n;
        // An offset larger than the height stops at 0: "-30" on a height of 20 gives 0, not -10.
        font.SetHeight(height > 0 ? ToInt(height) : 0);
        font.SetWidth(0);
    }
    else if (Contains(text, '%'))
    {
        // Both directions scale by the same percentage. The width is worked out before the height
        // is set, so it counts from the value the font had on entry.
        const long long width = Percent(font.GetWidth(), n);
        font.SetHeight(ToInt(Percent(font.GetHeight(), n)));
        font.SetWidth(ToInt(width));
    }
    else
    {
        // A plain number replaces the height and resets the width to 0, so a width chosen for the
        // former height does not linger.
        font.SetHeight(n);
        font.SetWidth(0);
    }
}

/// Sets `value` when the attribute equals one of the two keywords.
template <class T>
void ApplyKeyword(const Containers::IConstNamedAttributes& attributes, const char* name,
                  std::initializer_list<std::pair<const char*, T>> keywords,
                  void (Graphics::IFontDescription::*setter)(T), Graphics::IFontDescription& font)
{
    // The first matching pair wins. Without a match the setter is not called, so the font keeps
    // its value.
    for (const auto& keyword : keywords)
    {
        if (Containers::IsAttributeEqual(attributes, name, keyword.first))
        {
            (font.*setter)(keyword.second);
            return;
        }
    }
}

/// The index of `text` among `names`, or `otherwise`.
int Lookup(const char* text, std::initializer_list<const char*> names, int first, int otherwise)
{
    if (text == nullptr)
        return otherwise;
    // The code is the position in the list plus first, so the order of the names is part of the
    // result: with first = 1, the third name gives 3.
    int code = first;
    for (const char* name : names)
    {
        if (std::strcmp(text, name) == 0)
            return code;
        ++code;
    }
    return otherwise;
}

/// 0 for `start`, 2 for `end`, 1 (centre) for anything else.
int AlignmentCode(const char* text, const char* start, const char* end)
{
    // The inner lookup supplies the fallback of the outer one. For "right" with left and right,
    // the inner gives 2 and the outer, finding no match, passes it on; null falls through both to
    // 1.
    return Lookup(text, {start}, 0, Lookup(text, {end}, 2, 1));
}

} // namespace

const char* ReadTextAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    return value != nullptr ? value : "";
}

std::string PrefixedName(const char* prefix, const char* name)
{
    // A null prefix is replaced because std::string cannot be built from null; name has no such
    // guard and must not be null.
    return std::string(prefix != nullptr ? prefix : "") + name;
}

Core::C2DSize ReadSizeOverride(const Containers::IConstNamedAttributes& attributes, Core::C2DSize size)
{
    const int width = Width.Read(attributes);
    const int height = Height.Read(attributes);
    // -1 means that the direction keeps its incoming value: 100 by 50 read with width 80 and
    // height -1 becomes 80 by 50.
    if (width != -1)
        size.width = width;
    if (height != -1)
        size.height = height;
    return size;
}

int ReadFixedSize(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    const char* text = attributes.GetValue(name);
    int size = 0;
    if (text == nullptr || CoreUtilities::StrToInt(text, size, 10) == 0)
        return defaultValue;
    const std::size_t length = std::strlen(text);
    // Only the last character is examined; the length test keeps the index from going below zero.
    if (length > 0 && text[length - 1] == '%')
        return defaultValue;
    // Tested before the clamp, which would turn -1 into 0 like any other negative number.
    if (size == -1)
        return size;
    return size < 0 ? 0 : (size > MaxSkinSize ? MaxSkinSize : size);
}

void ApplyFontAttributes(Graphics::IFontDescription& font, const Containers::IConstNamedAttributes& attributes)
{
    using Graphics::IFontDescription;
    if (const char* face = attributes.GetValue("font_face"))
        font.SetFaceName(face);
    ApplyFontSize(attributes, font);
    // The height and width are read after font_size has been applied, so percentages and offsets
    // count from its result: font_size "20" with font_height "50%" gives 10 whatever the height
    // was before.
    ApplyRelativeSize(attributes, "font_height", font.GetHeight(), &IFontDescription::SetHeight, font);
    ApplyRelativeSize(attributes, "font_width", font.GetWidth(), &IFontDescription::SetWidth, font);
    ApplyKeyword<int>(attributes, "font_weight",
                      {{"bold", Graphics::BoldFontWeight}, {"normal", Graphics::NormalFontWeight}},
                      &IFontDescription::SetWeight, font);
    ApplyKeyword<bool>(attributes, "text_decoration", {{"underline", true}, {"none", false}},
                       &IFontDescription::SetUnderline, font);
    ApplyKeyword<bool>(attributes, "font_style", {{"italic", true}, {"normal", false}}, &IFontDescription::SetItalic,
                       font);
    ApplyKeyword<int>(attributes, "font_quality",
                      {{"cleartype", Graphics::SubpixelFontQuality},
                       {"anti_alias", Graphics::AntialiasedFontQuality},
                       {"no_anti_alias", Graphics::NotAntialiasedFontQuality},
                       {"default", Graphics::DefaultFontQuality}},
                      &IFontDescription::SetQuality, font);
    // Checked for presence first, since the 0.0f default would otherwise overwrite the font's
    // escapement when the attribute is absent.
    if (attributes.GetValue("font_escapement") != nullptr)
        font.SetEscapement(Containers::GetFloatAttribute(attributes, "font_escapement", 0.0f));
}

int GetSystemCursorKind(const char* name)
{
    // Codes follow the list order, from 0 for "normal" to 13 for "open_hand"; a name inserted in
    // the middle would shift those after it.
    return Lookup(name,
                  {"normal", "hand", "cross", "wait", "up", "size", "size_h", "size_v", "size_up_left",
                   "size_up_right", "no", "working", "Ibeam", "open_hand"},
                  0, -1);
}

int ReadLineStyleCode(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    // Counting from 1 leaves 0 free for the fallback.
    return Lookup(attributes.GetValue(name), {"dash", "dot", "dash_dot", "dash_dot_dot"}, 1, 0);
}

int Read3DDrawStyleCode(const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string name = std::string(prefix != nullptr ? prefix : "") + "draw_style";
    return Lookup(attributes.GetValue(name.c_str()), {"points", "wireframe"}, 0, 2);
}

Graphics::CTextFormat ReadTextFormatAttributes(const Containers::IConstNamedAttributes& attributes)
{
    Graphics::CTextFormat format;
    // Cleared first, so that the flags depend on the attributes alone and not on what a new format
    // starts with.
    format.flags = 0;
    // The test is negated: an absent attribute, or any value not equal to "true", gives a single
    // line.
    if (!Containers::IsAttributeEqual(attributes, "multiline", "true"))
        format.flags |= Graphics::CTextFormat::SingleLine;
    if (Containers::IsAttributeEqual(attributes, "word_break", "true"))
        format.flags |= Graphics::CTextFormat::WordBreak;
    format.horizontalAlignment = AlignmentCode(attributes.GetValue("text_h_align"), "left", "right");
    format.verticalAlignment = AlignmentCode(attributes.GetValue("text_v_align"), "top", "bottom");
    return format;
}

} // namespace Orvex::SkinEngine
