/*
 * Keeps a table of named attribute sets, each pointing to a base element, and works out what a
 * defined name finally stands for. Define and DeSerialize both store through AddDefinition, which
 * turns down entries the rest of the code could not follow. ResolveChain walks from base to base
 * and keeps the result, whose texts point into the stored definitions; the kept chains are
 * therefore emptied, or swapped along, whenever the table changes. ApplyDefinition and GetBaseType
 * take a single link and keep nothing.
 */
#include "Orvex/SkinEngine/Parser/DefineParser.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/SerializableNamedAttributes.h"
#include "Orvex/Core/Serialization/SerializableNamedPointer.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace Orvex::SkinEngine {

namespace {

constexpr const char* BaseType = "base_type";

} // namespace

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_Log(log)
{
}

CDefineParser::~CDefineParser() = default;

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    const bool redefined = m_Definitions.erase(name != nullptr ? name : "") > 0;
    // Needed here as well as in AddDefinition, which clears only when it stores: after a refusal,
    // kept chains would still point into the definition just erased.
    m_Chains.clear();
    AddDefinition(name, attributes);
    if (redefined)
        LogMessage(
            m_Log, Core::IMessageLog::Warning,
            {name, ": this element has already been defined. The new definition overrides the previous one."});
}

bool CDefineParser::AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    const char* base = attributes.GetValue(BaseType);
    if (base == nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error,
                   {name, ": invalid definition, the mandatory 'base_type' attribute is not defined"});
        return false;
    }
    // Catches only a name based directly on itself. A longer loop, such as A on B and B on A, is
    // accepted here and found by WalkChain.
    if (name != nullptr && std::strcmp(base, name) == 0)
    {
        LogMessage(m_Log, Core::IMessageLog::Error,
                   {name, ": base_type cannot be the same as the defined element name."});
        return false;
    }
    m_Definitions[name != nullptr ? name : ""] = std::make_unique<Containers::CNamedAttributes>(attributes);
    // A name that is new to the table can change chains too: one that ended at C goes further once
    // C is defined.
    m_Chains.clear();
    return true;
}

void CDefineParser::Undefine(const char* name)
{
    if (name != nullptr && m_Definitions.erase(name) > 0)
        m_Chains.clear();
}

const char* CDefineParser::ApplyDefinition(const char* name, Containers::INamedAttributes& attributes) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    if (definition == nullptr)
        return nullptr;
    // What the element already has wins: with a definition of width 10 and base_type B, an element
    // of width 20 keeps 20 and gains only base_type.
    Containers::ForEachAttribute(*definition, [&attributes](const char* defined, const char* value) {
        if (attributes.GetValue(defined) == nullptr)
            attributes.SetValue(defined, value);
    });
    // Read from the definition, since the element may have brought a base_type of its own, which
    // the loop above left in place.
    return definition->GetValue(BaseType);
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    const Containers::CNamedAttributes* definition = Find(name);
    return definition != nullptr ? definition->GetValue(BaseType) : nullptr;
}

const CDefineParser::SChain* CDefineParser::ResolveChain(const char* name, const char* reserved) const
{
    // Also ensures that WalkChain makes at least one step, so the base it keeps is a definition's
    // text and not the caller's `name`.
    if (Find(name) == nullptr)
        return nullptr;
    const std::string_view reservedName = reserved != nullptr ? reserved : "";
    // The kept chains all hold for one reserved name, as it decides where a walk stops; asking
    // with another one drops them and ends the pointers returned before.
    if (m_ChainsReserved != reservedName)
    {
        m_Chains.clear();
        m_ChainsReserved = reservedName;
    }
    const auto known = m_Chains.find(name);
    if (known != m_Chains.end())
        return &known->second;
    return &m_Chains.emplace(name, WalkChain(name, reserved)).first->second;
}

CDefineParser::SChain CDefineParser::WalkChain(const char* name, const char* reserved) const
{
    SChain chain;
    std::unordered_set<std::string_view> links;
    const char* current = name;
    // With A based on B, B based on C and C undefined, the walk visits A and B and ends with base
    // C; the defaults hold base_type B, because the nearest definition is merged first.
    while (const Containers::CNamedAttributes* definition = Find(current))
    {
        links.insert(current);
        Containers::ForEachAttribute(*definition, [&chain](const char* defined, const char* value) {
            if (chain.defaults.GetValue(defined) == nullptr)
                chain.defaults.SetValue(defined, value);
        });
        const char* base = definition->GetValue(BaseType);
        // `base` is not null here, as AddDefinition stores nothing without a base_type. Testing it
        // against the names visited is what ends the walk on a loop: for A on B and B on A it
        // stops at B with `repeated` A.
        if (links.count(base) > 0)
        {
            chain.repeated = base;
            return chain;
        }
        // Tested before the next lookup, so the walk stops at the reserved name even when that
        // name has a definition.
        if (reserved != nullptr && std::strcmp(base, reserved) == 0)
        {
            chain.reachesReserved = true;
            return chain;
        }
        current = base;
    }
    chain.base = current;
    return chain;
}

void CDefineParser::Clear()
{
    m_Definitions.clear();
    m_Chains.clear();
}

void CDefineParser::Swap(CDefineParser& other)
{
    m_Definitions.swap(other.m_Definitions);
    // The chains must move with the definitions their texts point into, and the reserved name with
    // the chains it was used for.
    m_Chains.swap(other.m_Chains);
    m_ChainsReserved.swap(other.m_ChainsReserved);
}

bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool countWritten = stream.Write("itemsCount", static_cast<int>(m_Definitions.size()));
    int index = 0;
    for (const auto& entry : m_Definitions)
    {
        Serialization::CSerializableNamedAttributes attributes(*entry.second);
        const Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(
            entry.first.c_str(), &attributes);
        if (!stream.Write(Serialization::MakeIndexedItemName("item", index++), item))
            return false;
    }
    return countWritten;
}

bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.Read("itemsCount", count))
        return false;
    bool read = true;
    for (int i = 0; i < count; ++i)
    {
        Containers::CNamedAttributes definition;
        Serialization::CSerializableNamedAttributes attributes(definition);
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item("", &attributes);
        // Reading the item fills `definition` through the `attributes` wrapper. Items added before
        // a failed read stay in the table.
        if (!stream.Read(Serialization::MakeIndexedItemName("item", i), item))
            return false;
        // A refused definition makes the result false, but the items after it are still read.
        if (Find(item.GetName()) == nullptr)
            read = AddDefinition(item.GetName(), definition) && read;
    }
    return read;
}

const Containers::CNamedAttributes* CDefineParser::Find(const char* name) const
{
    if (name == nullptr || m_Definitions.empty())
        return nullptr;
    const auto found = m_Definitions.find(name);
    return found != m_Definitions.end() ? found->second.get() : nullptr;
}

} // namespace Orvex::SkinEngine
