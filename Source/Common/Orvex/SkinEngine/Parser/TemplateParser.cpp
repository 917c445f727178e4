/*
 * Turns a sequence of start and end tags into template trees. `m_Recording` is the stack of open
 * nodes: BeginTemplate pushes the root, AddElement hangs a node below the top and pushes it, and
 * EndElement or EndTemplate pops. The stack only borrows its nodes, which belong to the map or to
 * their parent. Starts and ends must therefore pair up, and a template must stay in the map while
 * it is being recorded. The nesting level is counted even when nothing is being recorded.
 */
#include "Orvex/SkinEngine/Parser/TemplateParser.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/SerializableNamedPointer.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/SkinEngine/Parser/LogMessage.h"

#include <cstring>

namespace Orvex::SkinEngine {

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

IParsedTemplate* CTemplateParser::CTemplatesMap::GetTemplate(const char* name) const
{
    return Find(name);
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Find(const char* name) const
{
    // Null must not reach the std::string key, and an empty table is answered without building
    // one.
    if (name == nullptr || m_Templates.empty())
        return nullptr;
    const auto found = m_Templates.find(name);
    return found != m_Templates.end() ? found->second.get() : nullptr;
}

std::unique_ptr<IParsedTemplate> CTemplateParser::CTemplatesMap::RemoveTemplate(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_Templates.find(name);
    if (found == m_Templates.end())
        return nullptr;
    // Ownership is moved out before the erase, which would otherwise destroy the template.
    std::unique_ptr<IParsedTemplate> removed = std::move(found->second);
    m_Templates.erase(found);
    return removed;
}

bool CTemplateParser::CTemplatesMap::Add(const char* name, std::unique_ptr<CTemplateRootNode> root)
{
    // A null name is filed under "". emplace leaves an existing entry alone and then reports
    // false.
    return m_Templates.emplace(name != nullptr ? name : "", std::move(root)).second;
}

bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool countWritten = stream.Write("itemsCount", static_cast<int>(m_Templates.size()));
    int index = 0;
    // The table is unordered, so an item's index follows iteration order and says nothing about
    // recording order.
    for (const auto& entry : m_Templates)
    {
        const Serialization::TSerializableNamedPointer<CTemplateRootNode> item(entry.first.c_str(),
                                                                               entry.second.get());
        if (!stream.Write(Serialization::MakeIndexedItemName("item", index++), item))
            return false;
    }
    return countWritten;
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.Read("itemsCount", count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        auto root = std::make_unique<CTemplateRootNode>();
        // The item borrows the root and fills it in place. The map takes ownership only after a
        // complete read, so a partly read template is dropped.
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item("", root.get());
        if (!stream.Read(Serialization::MakeIndexedItemName("item", i), item))
            return false;
        Add(item.GetName(), std::move(root));
    }
    return true;
}

CTemplateParser::CTemplateParser(const char* elementName, const char* innerContentName, Core::IMessageLog* log)
    : m_Log(log), m_ElementName(elementName), m_InnerContentName(innerContentName)
{
}

bool CTemplateParser::BeginTemplate(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"id attribute missing in template definition."});
        return false;
    }
    if (m_Templates.Find(id) != nullptr)
    {
        LogMessage(m_Log, Core::IMessageLog::Error, {"'", id, "': template already defined."});
        return false;
    }
    auto root = std::make_unique<CTemplateRootNode>(id, attributes);
    // The pointer is taken before the root moves into the map; the move leaves the node at the
    // same address. Add finds the name free because of the check above.
    m_Recording.push_back(root.get());
    m_Templates.Add(id, std::move(root));
    return true;
}

bool CTemplateParser::EndTemplate()
{
    if (!m_Recording.empty())
        m_Recording.pop_back();
    // Lets the next template have its own inner-content point.
    m_HasInnerContent = false;
    return true;
}

void CTemplateParser::AddElement(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    // Counted before the early return, so that EndElement's decrement stays matched when nothing
    // is recorded. A nested element of this name takes the level from 0 to 1, and its end tag
    // brings it back to 0.
    if (IsNamed(name, m_ElementName))
        ++m_NestingLevel;
    if (m_Recording.empty())
        return;
    std::unique_ptr<CTemplateNode> node;
    // Inside a nested recording element the level is above 0, and the marker is recorded there as
    // an ordinary element.
    if (IsNamed(name, m_InnerContentName) && m_NestingLevel == 0)
    {
        if (!m_HasInnerContent)
        {
            m_HasInnerContent = true;
            node = std::make_unique<CTemplateContentNode>(name, attributes);
            // Marks the whole path from the root to the direct parent, since a suspension below
            // affects each of them. The content node itself is not on the stack yet.
            for (CTemplateNode* open : m_Recording)
                open->SetHoldsInnerContent();
        }
        else
            LogMessage(m_Log, Core::IMessageLog::Warning,
                       {m_InnerContentName, ": cannot be used multiple times within a TEMPLATE"});
    }
    // A repeated marker also lands here: it still needs a node, or its end tag would pop its
    // parent.
    if (node == nullptr)
        node = std::make_unique<CTemplateNode>(name, attributes);
    m_Recording.push_back(&m_Recording.back()->AddChild(std::move(node)));
}

void CTemplateParser::AddRecorded(std::unique_ptr<CTemplateNode> node)
{
    // The node is already closed, so it is not pushed and no EndElement may follow for it.
    if (!m_Recording.empty())
        m_Recording.back()->AddChild(std::move(node));
}

bool CTemplateParser::EndElement(const char* name)
{
    // Pops whatever is on top without comparing names, so the caller must deliver end tags in
    // proper order.
    if (!m_Recording.empty())
        m_Recording.pop_back();
    if (!IsNamed(name, m_ElementName))
        return false;
    --m_NestingLevel;
    return true;
}

void CTemplateParser::Clear()
{
    m_Templates.Clear();
    m_NestingLevel = 0;
    // These pointers lead into the templates just deleted, so the stack has to be emptied along
    // with them.
    m_Recording.clear();
    m_HasInnerContent = false;
}

bool CTemplateParser::IsNamed(const char* name, const Core::CCharString& reference) const
{
    return !reference.IsEmpty() && name != nullptr && std::strcmp(name, reference.GetString()) == 0;
}

} // namespace Orvex::SkinEngine
