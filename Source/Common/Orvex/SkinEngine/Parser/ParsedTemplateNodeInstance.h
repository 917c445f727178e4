#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/SkinEngine/Parser/ParsedTemplate.h"
#include "Orvex/SkinEngine/Parser/ParserElementHandler.h"
#include "Orvex/SkinEngine/Parser/PlaybackReferences.h"
#include "Orvex/SkinEngine/Parser/TemplateNode.h"

#include <memory>

namespace Orvex::SkinEngine {

/// The playback of one recorded element: its start, its children in order,
/// its end. A child that suspends (an inner-content point below it) suspends
/// this playback too; the next step goes on from there. So does a handler
/// that holds the playback (`IParserElementHandler::IsPlaybackHeld`) after an
/// element start or end. The handler may take
/// the children over at the start instead; an element that a stage of its
/// references refused is not started nor ended, but its children are played.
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

    /// Plays on, values expanded through `references`; true when the
    /// element's end has been played.
    virtual bool Step(const CPlaybackReferences& references);

protected:
    /// Steps the suspended child, then starts the next children until one
    /// suspends. True when every child has been played.
    bool PlayChildren(const CPlaybackReferences& references);

private:
    /// Starts the element and offers its children to the handler.
    void PlayStart(const CPlaybackReferences& references);

    const CTemplateNode& m_Node;
    IParserElementHandler& m_Handler;
    int m_NextChild = 0;
    bool m_Started = false;
    bool m_Refused = false;
    std::unique_ptr<CParsedTemplateNodeInstance> m_CurrentChild;
};

/// The playback of an inner-content point: suspends once, then is done.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;

    bool Step(const CPlaybackReferences&) override { return true; }
};

/// The playback of the children of an element, without the element: a
/// whole template body, or the children a recording took over. It holds the
/// references they are expanded through (for a template, its defaults with
/// the instantiating element's attributes set over them).
class CParsedTemplateChildrenInstance : public CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
    CParsedTemplateChildrenInstance(const CTemplateNode& parent, IParserElementHandler& handler,
                                    CPlaybackReferences references);

    /// Plays the children on until one suspends or all ended; true when they
    /// ended.
    bool Resume() override { return PlayChildren(m_References); }
    /// As `Resume`: the element itself is not played, and the children go
    /// through this playback's own references.
    bool Step(const CPlaybackReferences&) override { return Resume(); }

private:
    CPlaybackReferences m_References;
};

} // namespace Orvex::SkinEngine
