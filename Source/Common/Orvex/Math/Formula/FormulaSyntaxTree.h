#pragma once

#include "Orvex/Math/Formula/FormulaNode.h"

#include <memory>
#include <string>

namespace Orvex::SkinEngine {

/// The syntax tree of one formula text, with the lexer and the parser generated
/// from the formula grammar that made it and that own its nodes. The tree
/// borrows them from a small process-wide shelf and gives them back, to parse
/// later texts, when it is destroyed; trees alive together each have their own.
///
/// Parsing writes nothing anywhere: a formula that does not parse keeps why
/// (`GetSyntaxError`), for the caller of the formula entries to report in its
/// own words. Characters that
/// start no token are left out (so "1 + 2 ;" parses as "1 + 2"); any syntax
/// error fails the whole text, and the parse stops at the first one.
///
/// Parentheses (those of calls included) nest at most `MaximumNesting` deep: a
/// deeper text is refused before it is parsed, since the parser descends once
/// per level on the thread's stack. Chains of operators cost the parser no
/// level: it reads them in a loop, however long they are.
/// Thread: one at a time; separate trees may be built on separate threads.
/// Real-time safe: no (allocates).
/// Ownership: the tree owns its nodes and their texts; the text parsed stays
/// the caller's and is read in place.
class CFormulaSyntaxTree
{
public:
    static constexpr int MaximumNesting = 256;

    /// Parses `text`, a NUL-terminated string of 8-bit characters, which must
    /// stay unchanged while the tree lives. A null text does not parse.
    explicit CFormulaSyntaxTree(const char* text);
    CFormulaSyntaxTree(const CFormulaSyntaxTree&) = delete;
    CFormulaSyntaxTree& operator=(const CFormulaSyntaxTree&) = delete;
    ~CFormulaSyntaxTree();

    /// True when the text parsed without syntax error: only then is there a root.
    bool IsParsed() const { return m_Parsed; }
    /// True when the text was refused unparsed for parentheses nested deeper
    /// than `MaximumNesting`.
    bool IsNestedTooDeep() const { return m_NestedTooDeep; }
    /// Why a text that was parsed did not parse: where the parser stopped
    /// (the character's place in the text, from 1) and what it found there,
    /// as "at character 4: the formula ends too early". Empty when it parsed
    /// or was not parsed (a null text, a text nested too deep).
    const std::string& GetSyntaxError() const { return m_SyntaxError; }
    /// The root of the tree. Only when IsParsed.
    CFormulaNode GetRoot() const { return CFormulaNode(m_Root); }

private:
    struct SPipeline;

    std::unique_ptr<SPipeline> m_Pipeline;
    ANTLR3_BASE_TREE_struct* m_Root = nullptr;
    bool m_Parsed = false;
    bool m_NestedTooDeep = false;
    std::string m_SyntaxError;
};

} // namespace Orvex::SkinEngine
