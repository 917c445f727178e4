/*
 * Holds the attributes of a font and tells listeners when they change. The setters compare before
 * writing and notify through m_Changed only on a difference, so setting the same value again does
 * not disturb listeners. CopyFrom takes over all attributes under a single notification. Two
 * comparisons exist: IsSameFont looks at five attributes, HasSameAttributes at all nine.
 */
#include "Orvex/Graphics/Core/FontDescription.h"

#include "Orvex/Core/AssignIfChanged.h"

#include <cstring>

namespace Orvex::Graphics {

bool IsSameFont(const IFontDescription& a, const IFontDescription& b)
{
    // Face names are compared by content and case, so "Arial" and "arial" differ. Two descriptions
    // that differ only in width or underline still count as the same font here.
    return a.GetEscapement() == b.GetEscapement() && std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 &&
           a.GetHeight() == b.GetHeight() && a.GetWeight() == b.GetWeight() && a.IsItalic() == b.IsItalic();
}

namespace {

bool HasSameAttributes(const IFontDescription& a, const IFontDescription& b)
{
    return IsSameFont(a, b) && a.GetWidth() == b.GetWidth() && a.GetQuality() == b.GetQuality() &&
           a.IsUnderline() == b.IsUnderline() && a.GetStyleFlag() == b.GetStyleFlag();
}

} // namespace

CFontDescription::CFontDescription(const IFontDescription& source)
{
    // The fields hold their defaults at this point, so a source with default values returns early
    // and leaves them as they are.
    CFontDescription::CopyFrom(source);
}

// m_Changed is not copied: listeners of the other description stay with that one, and the new
// object starts without them.
CFontDescription::CFontDescription(const CFontDescription& other)
    : IFontDescription(), m_FaceName(other.m_FaceName), m_Width(other.m_Width), m_Height(other.m_Height),
      m_Quality(other.m_Quality), m_Weight(other.m_Weight), m_Italic(other.m_Italic), m_Underline(other.m_Underline),
      m_StyleFlag(other.m_StyleFlag), m_Escapement(other.m_Escapement)
{
}

template <class T>
void CFontDescription::Store(T& field, const T& value)
{
    Core::SetIfChanged(field, value, [this] { m_Changed.Notify(); });
}

void CFontDescription::SetFaceName(const char* name)
{
    if (m_FaceName == name)
        return;
    m_FaceName = name;
    m_Changed.Notify();
}

void CFontDescription::SetWidth(int width)
{
    Store(m_Width, width);
}

void CFontDescription::SetHeight(int height)
{
    Store(m_Height, height);
}

void CFontDescription::SetQuality(int quality)
{
    Store(m_Quality, quality);
}

void CFontDescription::SetWeight(int weight)
{
    Store(m_Weight, weight);
}

void CFontDescription::SetItalic(bool italic)
{
    Store(m_Italic, italic);
}

void CFontDescription::SetUnderline(bool underline)
{
    Store(m_Underline, underline);
}

void CFontDescription::SetStyleFlag(bool flag)
{
    Store(m_StyleFlag, flag);
}

// The comparison is exact, with no tolerance: starting from 0, a value of 0.001 is stored and
// notified, while 0 or -0 is not.
void CFontDescription::SetEscapement(float degrees)
{
    // Ordered comparison: a NaN never counts as a change.
    if (!(degrees < m_Escapement || degrees > m_Escapement))
        return;
    m_Escapement = degrees;
    m_Changed.Notify();
}

void CFontDescription::CopyFrom(const IFontDescription& source)
{
    // Comparing only what makes the native font would drop a change of width,
    // quality, underline or style flag.
    if (HasSameAttributes(*this, source))
        return;
    m_Escapement = source.GetEscapement();
    m_FaceName = source.GetFaceName();
    m_Height = source.GetHeight();
    m_Italic = source.IsItalic();
    m_Quality = source.GetQuality();
    m_StyleFlag = source.GetStyleFlag();
    m_Underline = source.IsUnderline();
    m_Weight = source.GetWeight();
    m_Width = source.GetWidth();
    // Sent once after the last field, so listeners see the complete new description. Going through
    // the setters would notify up to nine times, with half-copied states in between.
    m_Changed.Notify();
}

// The match is exact and case-sensitive: "cleartype" sets SubpixelFontQuality and returns true.
// For "ClearType" or null it returns false and leaves quality untouched, so a value the caller put
// there beforehand survives.
bool FontQualityFromKeyword(const char* keyword, int& quality)
{
    static const struct
    {
        const char* keyword;
        int quality;
    } Qualities[] = {{"default", DefaultFontQuality},
                     {"anti_alias", AntialiasedFontQuality},
                     {"cleartype", SubpixelFontQuality},
                     {"no_anti_alias", NotAntialiasedFontQuality}};
    if (keyword == nullptr)
        return false;
    for (const auto& entry : Qualities)
    {
        if (std::strcmp(keyword, entry.keyword) == 0)
        {
            quality = entry.quality;
            return true;
        }
    }
    return false;
}

} // namespace Orvex::Graphics
