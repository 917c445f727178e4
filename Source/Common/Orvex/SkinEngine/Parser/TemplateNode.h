#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

class CParsedTemplateNodeInstance;

/// One recorded element: its name, its attributes as written (references
/// unexpanded) and its recorded children in order.
///
/// Stored form: "name" (text), "attributes" (object: the named-attributes
/// layout), "childrenCount" (int), then "child0", "child1", ... (objects).
/// Thread: the parsing thread. Real-time safe: no.
/// Ownership: a node owns its children.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    CTemplateNode() = default;
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;
    ~CTemplateNode() override;

    const char* GetName() const { return m_Name.GetString(); }
    const Containers::CNamedAttributes& GetAttributes() const { return m_Attributes; }
    Containers::CNamedAttributes& GetAttributes() { return m_Attributes; }
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    const CTemplateNode& GetChild(int index) const { return *m_Children[static_cast<size_t>(index)]; }
    /// Appends `child` as the last child and returns it.
    CTemplateNode& AddChild(std::unique_ptr<CTemplateNode> child);

    /// Starts playing this element into `handler`, its attribute values
    /// expanded against `attributes`. Returns the playback when it suspended
    /// at an inner-content point below, else null (the element was started,
    /// played and ended).
    /// Ownership: the caller owns the playback; the node must outlive it.
    virtual std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(
        const Containers::IConstNamedAttributes& attributes, IParserElementHandler& handler) const;

    /// True when name, attributes and child count were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads name, attributes and children; children come back as ordinary
    /// nodes. Reading stops at the first child that fails, which is dropped
    /// (the children before it stay). True when every read succeeded.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

protected:
    void SetName(const char* name) { m_Name = name; }

private:
    Core::CCharString m_Name;
    Containers::CNamedAttributes m_Attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_Children;
};

/// The inner-content point of a template: playback suspends here until the
/// element that instantiated the template has read its own content. The node
/// itself, and whatever was recorded inside it, is never played.
class CTemplateContentNode : public CTemplateNode
{
public:
    using CTemplateNode::CTemplateNode;

    /// Always a suspended playback that ends at its first step.
    std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(const Containers::IConstNamedAttributes& attributes,
                                                                IParserElementHandler& handler) const override;
};

/// A whole template: named after it, holding the defaults of its parameters as
/// attributes (the TEMPLATE element's attributes without "id") and the body as
/// children. The root element itself is never played.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate
{
public:
    CTemplateRootNode() = default;
    /// `defaults` without its "id".
    CTemplateRootNode(const char* name, const Containers::IConstNamedAttributes& defaults);

    std::unique_ptr<IParsedTemplateInstance> Instantiate(const Containers::IConstNamedAttributes& attributes,
                                                         IParserElementHandler& handler) override;
    int GetInstantiationDepth() const override { return m_InstantiationDepth; }

private:
    int m_InstantiationDepth = 0;
};

} // namespace Orvex::SkinEngine
