/*
 * Describes skin elements: which handler methods open and close them, and which attributes they
 * accept. The named factories choose the close method and the widget budget flag, and the light
 * and native ones add their shared attribute groups. AddAttributes keeps the list sorted and free
 * of duplicates, which the binary search in IsAttributeKnown relies on.
 */
#include "Orvex/SkinEngine/UI/SkinElementCreator.h"

#include "Orvex/SkinEngine/UI/SkinElementCreators.h"

#include "Orvex/SkinEngine/UI/SkinUIElementsHandler.h"

#include <algorithm>
#include <string_view>

namespace Orvex::SkinEngine {

CSkinAttributeNames AttributeNames(std::initializer_list<const char*> names)
{
    return CSkinAttributeNames(names.begin(), names.end());
}

// Groups the result by prefix: prefixes "" and "x_" with names "zoom" and "offset" give "zoom",
// "offset", "x_zoom", "x_offset".
CSkinAttributeNames PrefixedNames(std::initializer_list<const char*> prefixes, const CSkinAttributeNames& names)
{
    CSkinAttributeNames prefixed;
    for (const char* prefix : prefixes)
        for (const std::string& name : names)
            prefixed.push_back(prefix + name);
    return prefixed;
}

CSkinElementCreator::CSkinElementCreator(const char* element, COpen open, CClose close, bool takesWidgetPlace,
                                         std::initializer_list<CSkinAttributeNames> attributes)
    : m_Element(element), m_Open(open), m_Close(close), m_TakesWidgetPlace(takesWidgetPlace)
{
    AddAttributes(attributes);
}

void CSkinElementCreator::AddAttributes(std::initializer_list<CSkinAttributeNames> attributes)
{
    for (const CSkinAttributeNames& names : attributes)
        m_Attributes.insert(m_Attributes.end(), names.begin(), names.end());
    // Sorting must come first, since std::unique drops only adjacent duplicates. The whole list is
    // sorted again on each call, so later groups may overlap earlier ones.
    std::sort(m_Attributes.begin(), m_Attributes.end());
    m_Attributes.erase(std::unique(m_Attributes.begin(), m_Attributes.end()), m_Attributes.end());
}

CSkinElementCreator CSkinElementCreator::Widget(const char* element, COpen open,
                                                std::initializer_list<CSkinAttributeNames> attributes)
{
    return {element, open, &CSkinUIElementsHandler::CloseElement, true, attributes};
}

CSkinElementCreator CSkinElementCreator::LightWidget(const char* element, COpen open,
                                                     std::initializer_list<CSkinAttributeNames> attributes)
{
    CSkinElementCreator creator = Widget(element, open, attributes);
    creator.AddAttributes({StyleAttributes(), LightWidgetAttributes()});
    return creator;
}

CSkinElementCreator CSkinElementCreator::NativeWidget(const char* element, COpen open,
                                                      std::initializer_list<CSkinAttributeNames> attributes)
{
    CSkinElementCreator creator = Widget(element, open, attributes);
    creator.AddAttributes({StyleAttributes(), NativeWidgetAttributes()});
    return creator;
}

CSkinElementCreator CSkinElementCreator::Unclosed(const char* element, COpen open,
                                                  std::initializer_list<CSkinAttributeNames> attributes)
{
    // The null close makes MarksStacks false even though the element takes a budget place.
    return {element, open, nullptr, true, attributes};
}

CSkinElementCreator CSkinElementCreator::Recording(const char* element, COpen open, CClose close,
                                                   std::initializer_list<CSkinAttributeNames> attributes)
{
    return {element, open, close, false, attributes};
}

bool CSkinElementCreator::IsAttributeKnown(const char* name) const
{
    // The search may pass the stored string and the sought name in either position, so both go
    // through string_view, whose order matches the std::string sort. `name` must not be null.
    return std::binary_search(
        m_Attributes.begin(), m_Attributes.end(), name,
        [](const auto& left, const auto& right) { return std::string_view(left) < std::string_view(right); });
}

} // namespace Orvex::SkinEngine
