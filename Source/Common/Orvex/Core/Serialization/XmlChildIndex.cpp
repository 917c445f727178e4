#include "Orvex/Core/Serialization/XmlChildIndex.h"

#include <tinyxml.h>

namespace Orvex::Serialization {

namespace {

/// Up to this many children a walk costs less than building a table: the
/// items of a list entry, a parameter or a setting are a handful each.
constexpr std::size_t WalkLimit = 8;

} // namespace

CXmlChildIndex::CXmlChildIndex(bool byNameAttribute) : m_ByNameAttribute(byNameAttribute)
{
}

void CXmlChildIndex::Reset()
{
    m_Built = false;
    m_Table.clear();
}

const char* CXmlChildIndex::KeyOf(const TiXmlElement& child) const
{
    return m_ByNameAttribute ? child.Attribute("name") : child.Value();
}

bool CXmlChildIndex::IsTableUsed(TiXmlElement& parent)
{
    if (m_Built)
        return true;
    std::size_t children = 0;
    for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr && children <= WalkLimit;
         child = child->NextSiblingElement())
        ++children;
    m_Visits += children;
    if (children > WalkLimit)
        Build(parent);
    return m_Built;
}

void CXmlChildIndex::Build(TiXmlElement& parent)
{
    m_Table.clear();
    std::size_t children = 0;
    for (const TiXmlElement* child = parent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        ++children;
    // Sized once: a table grown item by item rehashes a list of a million
    // items some twenty times.
    m_Table.reserve(children);
    for (TiXmlElement* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        ++m_Visits;
        const char* key = KeyOf(*child);
        if (key == nullptr)
            continue;
        ++m_Table.try_emplace(key, SEntry{child, 0}).first->second.count;
    }
    m_Built = true;
}

TiXmlElement* CXmlChildIndex::Find(TiXmlElement& parent, const std::string& key)
{
    if (IsTableUsed(parent))
    {
        const auto found = m_Table.find(key);
        return found != m_Table.end() ? found->second.first : nullptr;
    }
    for (TiXmlElement* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    {
        ++m_Visits;
        const char* childKey = KeyOf(*child);
        if (childKey != nullptr && key == childKey)
            return child;
    }
    return nullptr;
}

void CXmlChildIndex::RemoveByWalk(TiXmlElement& parent, const std::string& key)
{
    TiXmlElement* child = parent.FirstChildElement();
    while (child != nullptr)
    {
        ++m_Visits;
        TiXmlElement* next = child->NextSiblingElement();
        const char* childKey = KeyOf(*child);
        if (childKey != nullptr && key == childKey)
            parent.RemoveChild(child);
        child = next;
    }
}

void CXmlChildIndex::RemoveAll(TiXmlElement& parent, const std::string& key)
{
    if (!IsTableUsed(parent))
    {
        RemoveByWalk(parent, key);
        return;
    }
    const auto found = m_Table.find(key);
    if (found == m_Table.end())
        return;
    // Only a document from elsewhere holds an item twice; its removal walks
    // once, and then the key is gone.
    if (found->second.count == 1)
        parent.RemoveChild(found->second.first);
    else
        RemoveByWalk(parent, key);
    m_Table.erase(found);
}

void CXmlChildIndex::Append(TiXmlElement& parent, TiXmlElement* child)
{
    parent.LinkEndChild(child);
    const char* stored = KeyOf(*child);
    if (m_Built && stored != nullptr)
        ++m_Table.try_emplace(stored, SEntry{child, 0}).first->second.count;
}

} // namespace Orvex::Serialization
