#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"
#include "Orvex/SkinEngine/Parser/PlaybackReferences.h"

#include <memory>
#include <vector>

namespace Orvex::SkinEngine {

class CParsedTemplateNodeInstance;
class CParsedTemplateChildrenInstance;

/// One recorded element: its name, its attributes as written (references
/// unexpanded) and its recorded children in order.
///
/// Stored form: "name" (text), "attributes" (object: the named-attributes
/// layout), "childrenCount" (int), then "child0", "child1", ... (objects).
/// Thread: the parsing thread. Real-time safe: no.
/// Ownership: a node shares its children with the recordings that took them
/// over (`IParserElementHandler::TakeRecordedChildren`); recorded nodes do not
/// change once their recording is closed.
class CTemplateNode : public virtual Serialization::ISerializable, public std::enable_shared_from_this<CTemplateNode>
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
    /// Whether an inner-content point was recorded below this element: its
    /// children then suspend the playback and are never taken over.
    bool HoldsInnerContent() const { return m_HoldsInnerContent; }
    void SetHoldsInnerContent() { m_HoldsInnerContent = true; }
    /// The element whose children this node plays: itself, or the element
    /// whose children it took over, played in its place.
    virtual const CTemplateNode& GetPlayedParent() const { return *this; }

    /// Starts playing this element into `handler`, its attribute values
    /// expanded through `references`. Returns the playback when it suspended
    /// at an inner-content point below, else null (the element was started,
    /// played and ended).
    /// Ownership: the caller owns the playback; the node must outlive it.
    virtual std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(const CPlaybackReferences& references,
                                                                        IParserElementHandler& handler) const;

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
    std::vector<std::shared_ptr<CTemplateNode>> m_Children;
    bool m_HoldsInnerContent = false;
};

/// The inner-content point of a template: playback suspends here until the
/// element that instantiated the template has read its own content. The node
/// itself, and whatever was recorded inside it, is never played.
class CTemplateContentNode : public CTemplateNode
{
public:
    using CTemplateNode::CTemplateNode;

    /// Always a suspended playback that ends at its first step.
    std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(const CPlaybackReferences& references,
                                                                IParserElementHandler& handler) const override;
};

/// The children of an element of another recording, taken over by the
/// recording this node stands in (`IParserElementHandler::TakeRecordedChildren`)
/// instead of being recorded again: played in its place, they go through
/// the stages the recording parser would have put them through, then through
/// this recording's playback. The element itself is not played.
///
/// A recording is taken over only by the recording of a collection's body,
/// which is built from and never stored: this node has no stored form.
class CTakenOverNode : public CTemplateNode
{
public:
    CTakenOverNode(std::shared_ptr<const CTemplateNode> element, std::vector<CPlaybackReferences::SStage> stages);

    /// Plays the element's children; suspends only where the handler holds
    /// the playback (an element holding an inner-content point is never
    /// taken over).
    std::unique_ptr<CParsedTemplateNodeInstance> CreateInstance(const CPlaybackReferences& references,
                                                                IParserElementHandler& handler) const override;
    /// False, writing nothing.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    const CTemplateNode& GetPlayedParent() const override { return *m_Element; }

private:
    std::shared_ptr<const CTemplateNode> m_Element;
    std::vector<CPlaybackReferences::SStage> m_Stages;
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
    /// A playback of the template that has not started yet, for a caller
    /// that steps it (`Resume`) itself. It counts among the running
    /// instantiations only between the caller's `EnterInstantiation` and
    /// `LeaveInstantiation`.
    /// Ownership: the caller's; the template must outlive it.
    std::unique_ptr<CParsedTemplateChildrenInstance> NewInstance(const Containers::IConstNamedAttributes& attributes,
                                                                 IParserElementHandler& handler) const;
    void EnterInstantiation() { ++m_InstantiationDepth; }
    void LeaveInstantiation() { --m_InstantiationDepth; }

private:
    int m_InstantiationDepth = 0;
};

} // namespace Orvex::SkinEngine
