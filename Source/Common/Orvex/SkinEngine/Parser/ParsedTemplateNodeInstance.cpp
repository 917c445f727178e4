/*
 * Plays a recorded element tree into a handler in steps that can stop partway and go on later.
 * `Step` starts the element once, passes its children to `PlayChildren` and ends it when they are
 * done. The progress is kept in `m_Started`, `m_NextChild` and `m_CurrentChild`, so a false result
 * means "call again" and the next call picks up from those fields.
 */
#include "Orvex/SkinEngine/Parser/ParsedTemplateNodeInstance.h"

#include <utility>

namespace Orvex::SkinEngine {

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler& handler)
    : m_Node(node), m_Handler(handler)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Step(const CPlaybackReferences& references)
{
    if (!m_Started)
    {
        // Set before the start is played: if the handler then holds the playback, the next step
        // goes straight to the children instead of starting the element twice.
        m_Started = true;
        PlayStart(references);
        if (m_Handler.IsPlaybackHeld())
            return false;
    }
    if (!PlayChildren(references))
        return false;
    if (!m_Refused)
        m_Handler.OnElementEnd(m_Node.GetName());
    return true;
}

bool CParsedTemplateNodeInstance::PlayChildren(const CPlaybackReferences& references)
{
    if (m_CurrentChild != nullptr)
    {
        if (!m_CurrentChild->Step(references))
            return false;
        m_CurrentChild.reset();
        if (m_Handler.IsPlaybackHeld())
            return false;
    }
    while (m_NextChild < m_Node.GetChildCount())
    {
        // The index moves on before the child plays, so after a suspension the loop resumes with
        // the following child, while the suspended one is finished through `m_CurrentChild`.
        m_CurrentChild = m_Node.GetChild(m_NextChild++).CreateInstance(references, m_Handler);
        if (m_CurrentChild != nullptr || m_Handler.IsPlaybackHeld())
            return false;
    }
    return true;
}

void CParsedTemplateNodeInstance::PlayStart(const CPlaybackReferences& references)
{
    Containers::CNamedAttributes expanded;
    // A parser refusing an element still read its children, into the
    // element around it.
    m_Refused = !references.Expand(m_Node.GetAttributes(), expanded);
    if (m_Refused)
        return;
    m_Handler.OnElementStart(m_Node.GetName(), expanded);
    // Children of an element whose own playback waits go after it, never
    // into a recording around it.
    if (m_Node.GetChildCount() == 0 || m_Node.HoldsInnerContent() || m_Handler.IsPlaybackHeld())
        return;
    const std::shared_ptr<const CTemplateNode> shared = m_Node.weak_from_this().lock();
    // Moving the index to the end makes the loop of `PlayChildren` find nothing to play.
    if (shared != nullptr && m_Handler.TakeRecordedChildren(shared, references))
        m_NextChild = m_Node.GetChildCount();
}

CParsedTemplateChildrenInstance::CParsedTemplateChildrenInstance(const CTemplateNode& parent,
                                                                 IParserElementHandler& handler,
                                                                 CPlaybackReferences references)
    : CParsedTemplateNodeInstance(parent, handler), m_References(std::move(references))
{
}

} // namespace Orvex::SkinEngine
