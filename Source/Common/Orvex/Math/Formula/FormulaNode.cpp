/*
 * Wraps a node of the ANTLR3 C runtime, whose operations are function pointers that take the node
 * itself as first argument.
 */
#include "Orvex/Math/Formula/FormulaNode.h"

#include <antlr3.h>

namespace Orvex::SkinEngine {

EFormulaToken CFormulaNode::GetType() const
{
    // The unchecked cast works because the enum repeats the grammar's token numbers: type 15
    // becomes Plus.
    return static_cast<EFormulaToken>(m_Tree->getType(m_Tree));
}

int CFormulaNode::GetChildCount() const
{
    return static_cast<int>(m_Tree->getChildCount(m_Tree));
}

CFormulaNode CFormulaNode::GetChild(int index) const
{
    return CFormulaNode(static_cast<pANTLR3_BASE_TREE>(m_Tree->getChild(m_Tree, static_cast<ANTLR3_UINT32>(index))));
}

const char* CFormulaNode::GetText() const
{
    const pANTLR3_STRING text = m_Tree->getText(m_Tree);
    return text != nullptr ? reinterpret_cast<const char*>(text->chars) : nullptr;
}

} // namespace Orvex::SkinEngine
