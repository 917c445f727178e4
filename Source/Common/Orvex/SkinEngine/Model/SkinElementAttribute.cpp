/*
 * Each typed reader passes its attribute's name and a default to the shared attribute getters,
 * which do the parsing; the variants differ in whether that default is the reader's own or the
 * caller's.
 */
#include "Orvex/SkinEngine/Model/SkinElementAttribute.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"

namespace Orvex::SkinEngine {

const char* SSkinAttribute::Text(const Containers::IConstNamedAttributes& attributes) const
{
    return attributes.GetValue(name);
}

bool SSkinAttribute::IsGiven(const Containers::IConstNamedAttributes& attributes) const
{
    return attributes.GetValue(name) != nullptr;
}

bool SSkinAttribute::Is(const Containers::IConstNamedAttributes& attributes, const char* keyword) const
{
    return Containers::IsAttributeEqual(attributes, name, keyword);
}

std::string SSkinAttribute::Prefixed(const char* prefix) const
{
    // std::string can't be built from null, so a null prefix becomes an empty one: "x_" gives
    // "x_width" for Width, null gives "width".
    return std::string(prefix != nullptr ? prefix : "") + name;
}

bool SSwitchAttribute::IsOn(const Containers::IConstNamedAttributes& attributes) const
{
    // Compares with the one keyword that turns it off, so "0" still reads as on.
    return !Is(attributes, "false");
}

Core::CRGBColor SColorAttribute::Read(const Containers::IConstNamedAttributes& attributes,
                                      Core::CRGBColor fallback) const
{
    return Containers::GetColorAttribute(attributes, name, fallback);
}

Core::CRGBColor SDefaultColorAttribute::Read(const Containers::IConstNamedAttributes& attributes) const
{
    return SColorAttribute::Read(attributes, defaultValue);
}

float SFloatAttribute::Read(const Containers::IConstNamedAttributes& attributes) const
{
    return Containers::GetFloatAttribute(attributes, name, defaultValue);
}

int SIntAttribute::Read(const Containers::IConstNamedAttributes& attributes, int fallback) const
{
    // `defaultValue` plays no part here: Width read with a fallback of 50 gives 50 when absent,
    // not -1.
    return Containers::GetIntAttribute(attributes, name, fallback);
}

int SIntAttribute::Read(const Containers::IConstNamedAttributes& attributes) const
{
    return Containers::GetIntAttribute(attributes, name, defaultValue);
}

SCellMargins ReadCellMargins(const Containers::IConstNamedAttributes& attributes)
{
    // Read first because both sides fall back on it: margin 4 with h_margin 10 and no v_margin
    // gives 10 and 4.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    return {HMargin.Read(attributes, margin), VMargin.Read(attributes, margin),
            Containers::GetIntAttribute(attributes, "spacing", 0)};
}

} // namespace Orvex::SkinEngine
