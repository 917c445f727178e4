#include "Orvex/SkinEngine/Parser/ParsedTemplateNodeInstance.h"

#include "Orvex/SkinEngine/Parser/ReferenceExpansion.h"

namespace Orvex::SkinEngine {

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler& handler)
    : m_Node(node), m_Handler(handler)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Step(const Containers::IConstNamedAttributes& attributes)
{
    if (!m_Started)
    {
        m_Started = true;
        PlayStart(attributes);
    }
    if (!PlayChildren(attributes))
        return false;
    m_Handler.OnElementEnd(m_Node.GetName());
    return true;
}

bool CParsedTemplateNodeInstance::PlayChildren(const Containers::IConstNamedAttributes& attributes)
{
    if (m_CurrentChild != nullptr && m_CurrentChild->Step(attributes))
        m_CurrentChild.reset();
    while (m_CurrentChild == nullptr && m_NextChild < m_Node.GetChildCount())
        m_CurrentChild = m_Node.GetChild(m_NextChild++).CreateInstance(attributes, m_Handler);
    return m_CurrentChild == nullptr;
}

void CParsedTemplateNodeInstance::PlayStart(const Containers::IConstNamedAttributes& attributes)
{
    Containers::CNamedAttributes expanded;
    ExpandReferencesInto(m_Node.GetAttributes(), attributes, expanded);
    m_Handler.OnElementStart(m_Node.GetName(), expanded);
}

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(const CTemplateRootNode& root,
                                                                 IParserElementHandler& handler,
                                                                 const Containers::IConstNamedAttributes& attributes)
    : CParsedTemplateNodeInstance(root, handler), m_Attributes(root.GetAttributes())
{
    m_Attributes.CopyFrom(attributes);
}

} // namespace Orvex::SkinEngine
