#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

class CSkinUIElementsHandler;

/// The names of the attributes a skin element reads.
using CSkinAttributeNames = std::vector<std::string>;

/// `names` as a list. Thread: any. Real-time safe: no.
CSkinAttributeNames AttributeNames(std::initializer_list<const char*> names);
/// Every name of `names` behind each of `prefixes` ("" keeps it bare), for
/// the attributes that multi-axis elements read once per axis.
CSkinAttributeNames PrefixedNames(std::initializer_list<const char*> prefixes, const CSkinAttributeNames& names);

/// One widget element of a skin: its name, the attributes it reads and the
/// callbacks of the element handler that build it. The handler registers
/// one start callback per creator (and its close when it has one) and warns
/// of every attribute a skin gives an element that its creator does not
/// list, since such an attribute is ignored.
/// Thread: constant once made; read on the parsing thread. Real-time safe: no.
class CSkinElementCreator
{
public:
    using COpen = bool (CSkinUIElementsHandler::*)(const Containers::IConstNamedAttributes&);
    using CClose = bool (CSkinUIElementsHandler::*)();

    /// An element that builds something and closes with `CloseElement`: it
    /// takes a place in the widget budget and marks the stacks its close
    /// cuts back to.
    static CSkinElementCreator Widget(const char* element, COpen open,
                                      std::initializer_list<CSkinAttributeNames> attributes);
    /// A widget element that shows something: its style and the placement
    /// of a light widget or of a native one come before `attributes`.
    static CSkinElementCreator LightWidget(const char* element, COpen open,
                                           std::initializer_list<CSkinAttributeNames> attributes);
    static CSkinElementCreator NativeWidget(const char* element, COpen open,
                                            std::initializer_list<CSkinAttributeNames> attributes);
    /// An element with no close callback that takes a place in the budget.
    static CSkinElementCreator Unclosed(const char* element, COpen open,
                                        std::initializer_list<CSkinAttributeNames> attributes);
    /// An element whose body is recorded for its items: its own close, no
    /// place of its own in the budget (its items take theirs).
    static CSkinElementCreator Recording(const char* element, COpen open, CClose close,
                                         std::initializer_list<CSkinAttributeNames> attributes);

    const char* GetElementName() const { return m_Element; }
    COpen GetOpen() const { return m_Open; }
    /// Null for an element without a close callback.
    CClose GetClose() const { return m_Close; }
    bool TakesWidgetPlace() const { return m_TakesWidgetPlace; }
    /// Whether the start marks the stacks for the element's close.
    bool MarksStacks() const { return m_TakesWidgetPlace && m_Close != nullptr; }
    /// Every attribute the element reads, sorted, each once.
    const CSkinAttributeNames& GetAttributeNames() const { return m_Attributes; }
    bool IsAttributeKnown(const char* name) const;

private:
    CSkinElementCreator(const char* element, COpen open, CClose close, bool takesWidgetPlace,
                        std::initializer_list<CSkinAttributeNames> attributes);
    /// Adds `attributes` to the list, sorted, each once.
    void AddAttributes(std::initializer_list<CSkinAttributeNames> attributes);

    const char* m_Element;
    COpen m_Open;
    CClose m_Close;
    bool m_TakesWidgetPlace;
    CSkinAttributeNames m_Attributes;
};

} // namespace Orvex::SkinEngine
