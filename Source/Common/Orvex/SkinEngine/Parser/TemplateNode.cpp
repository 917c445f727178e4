/*
 * Keeps recorded elements as a tree and plays them back into a handler, with attribute values
 * expanded through the playback references. An ordinary or taken-over node runs its playback as
 * soon as it is created: null means it reached its end, while a returned instance is suspended and
 * waits for its caller to resume it. A root first merges the caller's attributes over its
 * defaults, then plays its children in the same way. Serialize and DeSerialize share item names
 * and must change together.
 */
#include "Orvex/SkinEngine/Parser/TemplateNode.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Core/Serialization/NamedAttributesSerializer.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplateNodeInstance.h"

namespace Orvex::SkinEngine {

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes)
    : m_Name(name), m_Attributes(attributes)
{
}

CTemplateNode::~CTemplateNode() = default;

CTemplateNode& CTemplateNode::AddChild(std::unique_ptr<CTemplateNode> child)
{
    // The node becomes shared here, which also makes shared_from_this usable on it. It lives on
    // the heap, so the returned reference stays valid when the vector grows.
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

std::unique_ptr<CParsedTemplateNodeInstance> CTemplateNode::CreateInstance(const CPlaybackReferences& references,
                                                                           IParserElementHandler& handler) const
{
    auto instance = std::make_unique<CParsedTemplateNodeInstance>(*this, handler);
    // True means the playback has ended, so there is nothing left to resume.
    if (instance->Step(references))
        return nullptr;
    return instance;
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    Serialization::CItemWriter write(stream);
    write("name", m_Name.GetString());
    write("attributes", Serialization::CNamedAttributesSerializer(m_Attributes));
    write("childrenCount", GetChildCount());
    // Children go straight to the stream, not through `write`, so their results do not count in
    // AllWritten.
    for (int i = 0; i < GetChildCount(); ++i)
        stream.Write(Serialization::MakeIndexedItemName("child", i), GetChild(i));
    return write.AllWritten();
}

bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Serialization::CNamedAttributesDeSerializer attributes(m_Attributes);
    int count = 0;
    bool read = Serialization::ReadItem(stream, "name", m_Name);
    // The read stands before `&& read` so that it is attempted even after an earlier item failed.
    read = stream.Read("attributes", attributes) && read;
    read = stream.Read("childrenCount", count) && read;
    if (!read)
        return false;
    // Reading stops at the first child that fails: a corrupt count then never
    // runs the reader past the children present.
    for (int i = 0; i < count; ++i)
    {
        auto child = std::make_unique<CTemplateNode>();
        if (!stream.Read(Serialization::MakeIndexedItemName("child", i), *child))
            return false;
        AddChild(std::move(child));
    }
    return true;
}

std::unique_ptr<CParsedTemplateNodeInstance> CTemplateContentNode::CreateInstance(
    const CPlaybackReferences&, IParserElementHandler& handler) const
{
    // Not stepped here, unlike the other nodes, so the caller gets a playback even though nothing
    // is played.
    return std::make_unique<CParsedTemplateContentNodeInstance>(*this, handler);
}

CTakenOverNode::CTakenOverNode(std::shared_ptr<const CTemplateNode> element,
                               std::vector<CPlaybackReferences::SStage> stages)
    : m_Element(std::move(element)), m_Stages(std::move(stages))
{
}

std::unique_ptr<CParsedTemplateNodeInstance> CTakenOverNode::CreateInstance(const CPlaybackReferences& references,
                                                                            IParserElementHandler& handler) const
{
    // The recorded stages are joined to the references first, so the children's values pass
    // through both.
    auto instance =
        std::make_unique<CParsedTemplateChildrenInstance>(*m_Element, handler, references.After(m_Stages));
    if (instance->Resume())
        return nullptr;
    return instance;
}

bool CTakenOverNode::Serialize(Serialization::IWriteDataStream&) const
{
    return false;
}

CTemplateRootNode::CTemplateRootNode(const char* name, const Containers::IConstNamedAttributes& defaults)
    : CTemplateNode(name, defaults)
{
    // The id only names the template; left in, it would reach every playback as a parameter
    // default.
    GetAttributes().RemoveValue("id");
}

std::unique_ptr<CParsedTemplateChildrenInstance> CTemplateRootNode::NewInstance(
    const Containers::IConstNamedAttributes& attributes, IParserElementHandler& handler) const
{
    // Works on a copy, so the recorded defaults stay unchanged. With defaults w=10, h=5 and a
    // given w=20, the playback sees w=20, h=5.
    auto own = std::make_shared<Containers::CNamedAttributes>(GetAttributes());
    own->CopyFrom(attributes);
    return std::make_unique<CParsedTemplateChildrenInstance>(*this, handler, CPlaybackReferences(std::move(own)));
}

std::unique_ptr<IParsedTemplateInstance> CTemplateRootNode::Instantiate(
    const Containers::IConstNamedAttributes& attributes, IParserElementHandler& handler)
{
    std::unique_ptr<CParsedTemplateChildrenInstance> instance = NewInstance(attributes, handler);
    // Counts only while Resume runs, so a template instantiated again from inside its own playback
    // sees a depth above zero. A suspended playback no longer counts once returned.
    ++m_InstantiationDepth;
    const bool finished = instance->Resume();
    --m_InstantiationDepth;
    if (finished)
        return nullptr;
    return instance;
}

} // namespace Orvex::SkinEngine
