#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"
#include "Orvex/SkinEngine/Parser/TemplateNode.h"

#include <memory>

namespace Orvex::SkinEngine {

/// The playback of one recorded element: its start, its children in order,
/// its end. A child that suspends (an inner-content point below it) suspends
/// this playback too; the next step goes on from there.
/// Thread: the parsing thread. Real-time safe: no.
/// Ownership: the node and the handler are borrowed and must outlive the
/// playback; a suspended child playback is owned.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler& handler);
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;
    virtual ~CParsedTemplateNodeInstance();

    /// Plays on, references expanded against `attributes`; true when the
    /// element's end has been played.
    virtual bool Step(const Containers::IConstNamedAttributes& attributes);

protected:
    /// Steps the suspended child, then starts the next children until one
    /// suspends. True when every child has been played.
    bool PlayChildren(const Containers::IConstNamedAttributes& attributes);

private:
    void PlayStart(const Containers::IConstNamedAttributes& attributes);

    const CTemplateNode& m_Node;
    IParserElementHandler& m_Handler;
    int m_NextChild = 0;
    bool m_Started = false;
    std::unique_ptr<CParsedTemplateNodeInstance> m_CurrentChild;
};

/// The playback of an inner-content point: suspends once, then is done.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;

    bool Step(const Containers::IConstNamedAttributes&) override { return true; }
};

/// The playback of a whole template body, holding the parameters it expands
/// references against: the template's defaults with the instantiating
/// element's attributes set over them.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(const CTemplateRootNode& root, IParserElementHandler& handler,
                                    const Containers::IConstNamedAttributes& attributes);

    /// Plays the body on until it suspends or ends; true when it ended.
    bool Resume() override { return PlayChildren(m_Attributes); }

private:
    Containers::CNamedAttributes m_Attributes;
};

} // namespace Orvex::SkinEngine
