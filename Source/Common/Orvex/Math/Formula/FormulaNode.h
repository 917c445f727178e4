#pragma once

struct ANTLR3_BASE_TREE_struct;

namespace Orvex::SkinEngine {

/// The kinds of the nodes of a formula's syntax tree: the token types of the
/// formula grammar (Formula.g), with the same numbers.
enum class EFormulaToken : int
{
    /// A named parameter or variable; its one child is the `Ident` of the name.
    Param = 4,
    /// A unary minus over its operand.
    Negate = 5,
    String = 6,
    Or = 7,
    And = 8,
    Equals = 9,
    NotEquals = 10,
    LowerThan = 11,
    LowerThanEqual = 12,
    GreaterThan = 13,
    GreaterThanEqual = 14,
    Plus = 15,
    Minus = 16,
    Mult = 17,
    Div = 18,
    Mod = 19,
    Pow = 20,
    /// A logical negation over its operand.
    Not = 21,
    Integer = 22,
    Float = 23,
    DateTime = 24,
    Boolean = 25,
    /// A name: under `Param` a leaf, elsewhere a call over its arguments.
    Ident = 26
};

/// One node of a formula's syntax tree: its kind, its text (the characters of
/// its token; "PARAM" and "NEGATE" for the two nodes no token matched) and its
/// children in formula order. A binary operator has the left and the right
/// operand as children, a unary operator its operand, a call its arguments.
///
/// A light view that copies freely; it stays valid as long as the
/// `CFormulaSyntaxTree` it came from.
/// Thread: one at a time, with its tree. Real-time safe: no (the runtime makes
/// texts on request).
/// Ownership: the tree owns the node and its text.
class CFormulaNode
{
public:
    /// Ownership: `tree` stays the syntax tree's.
    explicit CFormulaNode(ANTLR3_BASE_TREE_struct* tree) : m_Tree(tree) {}

    EFormulaToken GetType() const;
    int GetChildCount() const;
    /// The child at `index`, from 0 to GetChildCount() - 1.
    CFormulaNode GetChild(int index) const;
    /// The node's text, or null when it has none.
    const char* GetText() const;

private:
    ANTLR3_BASE_TREE_struct* m_Tree;
};

} // namespace Orvex::SkinEngine
