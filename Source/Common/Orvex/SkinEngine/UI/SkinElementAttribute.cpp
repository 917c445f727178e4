/*
 * Reads skin attributes by name, with a default for integers that are absent or unreadable.
 * IsGiven tests only for presence, so a given but unreadable number still counts as given.
 */
#include "Orvex/SkinEngine/UI/SkinElementAttribute.h"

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

int SIntAttribute::Read(const Containers::IConstNamedAttributes& attributes) const
{
    return Containers::GetIntAttribute(attributes, name, defaultValue);
}

SCellMargins ReadCellMargins(const Containers::IConstNamedAttributes& attributes)
{
    // Fallback for both directions but not for spacing: "margin" 4 with "h_margin" 10 gives 10, 4
    // and 0.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    return {Containers::GetIntAttribute(attributes, "h_margin", margin),
            Containers::GetIntAttribute(attributes, "v_margin", margin),
            Containers::GetIntAttribute(attributes, "spacing", 0)};
}

} // namespace Orvex::SkinEngine
