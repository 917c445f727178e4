#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Math/Formula/FormulaFunctions.h"
#include "Orvex/Math/Formula/FormulaNode.h"
#include "Orvex/Math/Formula/FormulaObjects.h"
#include "Orvex/Math/Formula/FormulaRefusal.h"
#include "Orvex/Math/Formula/FormulaSyntaxTree.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace Orvex::SkinEngine {

/// Turns the syntax tree of a formula into a function object of result type T
/// (`IConstant`, `IFunction` or `IBinaryFunction`) that mirrors it node for
/// node: nothing is evaluated or folded while building, and the object keeps
/// nothing of the tree. Derived builders say what names mean (`BuildName`) and
/// may give calls of other names a meaning (`BuildUnaryCall`,
/// `BuildBinaryCall`); the walk reaches names and calls only through these.
///
/// One bad node fails the whole formula: null travels up to the root, and what
/// was built for the nodes on the way is deleted.
///
/// Two bounds keep the thread's stack safe. The walk descends once per level of
/// real nesting (an operand in parentheses, an argument, the operand of a unary
/// operator) and fails beyond `MaximumDepth` levels. A chain of binary
/// operators ("a + b - c * d ...") costs it no level per operator: the parser
/// leaves such a chain leaning left, each operator over the one before, and the
/// walk follows that left edge in a loop. The function object mirrors the tree,
/// chains included, and evaluating, copying and deleting it descend once per
/// level of the tree: a tree more than `MaximumObjectDepth` levels deep fails
/// too. A formula refused for either bound says so in the message log given to
/// `BuildFormula`.
/// Thread: one at a time; a builder builds one formula. Real-time safe: no
/// (allocates).
/// Ownership: every result is new and the caller's.
template <class T>
class TLocalFormulaBuilder
{
public:
    using CResult = std::unique_ptr<T>;

    /// Levels of real nesting that the walk descends at most.
    static constexpr int MaximumDepth = 256;
    /// Levels that the object built has at most: a sum of thousands of terms
    /// builds, and no text, however long, makes an object whose evaluation,
    /// copy or deletion runs off the stack of the thread that does it.
    static constexpr int MaximumObjectDepth = 4096;

    virtual ~TLocalFormulaBuilder() = default;

    /// Parses `text` and builds its tree; null for a null text, a syntax error
    /// or a node that cannot be built. A text that fails says why in `log`,
    /// when one is given, with one error: refused for its nesting or its
    /// depth, where and why it does not parse, or what of it does not build.
    /// Ownership: `log` is borrowed.
    CResult BuildFormula(const char* text, Core::IMessageLog* log = nullptr)
    {
        const CFormulaSyntaxTree tree(text);
        if (tree.IsNestedTooDeep())
            LogFormulaRefusal(log, EFormulaRefusal::Nesting, CFormulaSyntaxTree::MaximumNesting);
        else if (!tree.IsParsed() && !tree.GetSyntaxError().empty())
            LogFormulaFailure(log, "Formula does not parse: ", tree.GetSyntaxError().c_str());
        if (!tree.IsParsed())
            return nullptr;
        m_Refusal.reset();
        m_Failure.Clear();
        CResult built = Build(tree.GetRoot());
        if (m_Refusal == EFormulaRefusal::Nesting)
            LogFormulaRefusal(log, EFormulaRefusal::Nesting, MaximumDepth);
        else if (m_Refusal == EFormulaRefusal::Depth)
            LogFormulaRefusal(log, EFormulaRefusal::Depth, MaximumObjectDepth);
        else if (built == nullptr)
            LogFormulaFailure(log, "Formula does not build: ",
                              m_Failure.IsEmpty() ? "a name, a call or an operation in it means nothing here"
                                                  : m_Failure.GetString());
        return built;
    }

    /// The object of `node` and everything below it.
    CResult Build(const CFormulaNode& node)
    {
        if (m_Depth >= MaximumDepth)
            return Refuse(EFormulaRefusal::Nesting);
        if (m_ObjectDepth >= MaximumObjectDepth)
            return Refuse(EFormulaRefusal::Depth);
        const CLevels walkLevel(m_Depth, 1);
        const CLevels objectLevel(m_ObjectDepth, 1);
        switch (node.GetType())
        {
        case EFormulaToken::Param:
            return BuildName(node);
        case EFormulaToken::Negate:
            return BuildUnaryOperation(node,
                                       CloneOf(Math::TFunction<&Math::FunctionsLibrary::Negate>::GetInstance()));
        case EFormulaToken::Not:
            return BuildUnaryOperation(node, CloneOf(Math::TFunction<&Math::FunctionsLibrary::Not>::GetInstance()));
        case EFormulaToken::Integer:
        case EFormulaToken::Float:
            return BuildNumber(node);
        case EFormulaToken::Boolean:
            return BuildTruth(node);
        case EFormulaToken::Ident:
            if (node.GetChildCount() == 1)
                return BuildUnaryCall(node);
            if (node.GetChildCount() == 2)
                return BuildBinaryCall(node);
            return Fail({"'", node.GetText(), "' is called with other than one or two arguments"});
        default:
            return BuildOperatorChain(node);
        }
    }

    /// `operation` applied to the objects of the node's two children, left then
    /// right; both are built even when the first fails.
    /// Ownership: takes `operation`.
    CResult BuildBinaryOperation(const CFormulaNode& node, std::unique_ptr<const Math::IBinaryFunction> operation)
    {
        if (node.GetChildCount() != 2)
            return nullptr;
        CResult first = Build(node.GetChild(0));
        CResult second = Build(node.GetChild(1));
        return Combine(first, second, operation);
    }
    /// The object of a `Param` node.
    virtual CResult BuildName(const CFormulaNode& node) = 0;

    /// `function` applied to the object of the node's one child.
    /// Ownership: takes `function`.
    virtual CResult BuildUnaryOperation(const CFormulaNode& node, std::unique_ptr<const Math::IFunction> function)
    {
        if (node.GetChildCount() != 1)
            return nullptr;
        std::unique_ptr<const T> argument = Build(node.GetChild(0));
        if (argument == nullptr)
            return nullptr;
        return TFormulaObjects<T>::NewComposition(function, argument);
    }

    /// A call with one argument of a library function; null for other names,
    /// before anything is built.
    virtual CResult BuildUnaryCall(const CFormulaNode& node)
    {
        const Math::IFunction* const function = FindUnaryCallFunction(node.GetText());
        if (function == nullptr || node.GetChildCount() != 1)
            return nullptr;
        return BuildUnaryOperation(node, CloneOf(function));
    }

    /// A call of "min" or "max"; null for other names, before anything is built.
    virtual CResult BuildBinaryCall(const CFormulaNode& node)
    {
        const Math::IBinaryFunction* const function = FindBinaryCallFunction(node.GetText());
        if (function == nullptr || node.GetChildCount() != 2)
            return nullptr;
        return BuildBinaryOperation(node, CloneOf(function));
    }

protected:
    /// The float nearest to π: what "pi" stands for.
    static constexpr float Pi = 3.14159265358979323846f;

    TLocalFormulaBuilder() = default;

    /// The name of a `Param` node (the text of its one child), or null.
    static const char* GetName(const CFormulaNode& node)
    {
        return node.GetChildCount() == 1 ? node.GetChild(0).GetText() : nullptr;
    }

    static bool IsPi(const char* name) { return name != nullptr && std::strcmp(name, "pi") == 0; }

    static CResult NewConstant(float value)
    {
        return std::make_unique<typename TFormulaObjects<T>::CConstant>(value);
    }

    template <class I>
    static std::unique_ptr<const I> CloneOf(const I* function)
    {
        return std::unique_ptr<const I>(function->Clone());
    }

private:
    // Adds levels to a depth for as long as it lives.
    class CLevels
    {
    public:
        CLevels(int& depth, int levels) : m_Depth(depth), m_Levels(levels) { m_Depth += m_Levels; }
        CLevels(const CLevels&) = delete;
        CLevels& operator=(const CLevels&) = delete;
        ~CLevels() { m_Depth -= m_Levels; }

    private:
        int& m_Depth;
        const int m_Levels;
    };

    static bool IsBinaryOperator(const CFormulaNode& node)
    {
        return FindOperatorFunction(node.GetType()) != nullptr && node.GetChildCount() == 2;
    }

    // The operators of a chain, last first, are the nodes down its left edge;
    // below the first operator lies the chain's first operand. Operands are
    // built from left to right, each as deep in the tree as it lies, and every
    // operand is built even when one before it failed, as the recursive walk
    // would. A node that is no binary operator (`Mod`, `String`, `DateTime`)
    // builds nothing.
    CResult BuildOperatorChain(const CFormulaNode& last)
    {
        std::vector<CFormulaNode> operators;
        CFormulaNode first = last;
        while (IsBinaryOperator(first))
        {
            operators.push_back(first);
            first = first.GetChild(0);
        }
        if (operators.empty())
            return Fail({"'", first.GetText(), "' is not computed in formulas"});
        const int count = static_cast<int>(operators.size());
        if (m_ObjectDepth + count > MaximumObjectDepth)
            return Refuse(EFormulaRefusal::Depth);

        CResult built = BuildBelow(first, count - 1);
        for (int i = count - 1; i >= 0; --i)
        {
            std::unique_ptr<const Math::IBinaryFunction> operation =
                CloneOf(FindOperatorFunction(operators[static_cast<std::size_t>(i)].GetType()));
            CResult second = BuildBelow(operators[static_cast<std::size_t>(i)].GetChild(1), i);
            built = Combine(built, second, operation);
        }
        return built;
    }

    // Builds `node`, which lies `levels` levels deeper in the tree than the
    // node being built.
    CResult BuildBelow(const CFormulaNode& node, int levels)
    {
        const CLevels below(m_ObjectDepth, levels);
        return Build(node);
    }

    // `operation` over the two operands; null when either is missing.
    static CResult Combine(CResult& first, CResult& second, std::unique_ptr<const Math::IBinaryFunction>& operation)
    {
        if (first == nullptr || second == nullptr)
            return nullptr;
        return FormulaObjects::NewOwner<typename TFormulaObjects<T>::CCombination>(first, second, operation);
    }

    // The first failure that says what of the text does not build.
    CResult Fail(std::initializer_list<const char*> pieces)
    {
        if (m_Failure.IsEmpty())
        {
            for (const char* piece : pieces)
                m_Failure.Append(piece != nullptr ? piece : "");
        }
        return nullptr;
    }

    CResult Refuse(EFormulaRefusal refusal)
    {
        if (!m_Refusal.has_value())
            m_Refusal = refusal;
        return nullptr;
    }

    // Digits and a point: the decimal value rounded to the nearest float
    // (beyond the float range, an infinity).
    static CResult BuildNumber(const CFormulaNode& node)
    {
        double value = 0.0;
        if (node.GetText() == nullptr || !Core::CCharString(node.GetText()).ToDouble(&value))
            return nullptr;
        return NewConstant(static_cast<float>(value));
    }

    static CResult BuildTruth(const CFormulaNode& node)
    {
        const char* const text = node.GetText();
        if (text != nullptr && std::strcmp(text, "true") == 0)
            return NewConstant(1.0f);
        if (text != nullptr && std::strcmp(text, "false") == 0)
            return NewConstant(0.0f);
        return nullptr;
    }

    // Levels of real nesting that the walk is in.
    int m_Depth = 0;
    // Levels of the tree above and including the node being built.
    int m_ObjectDepth = 0;
    // The first bound the formula went beyond, if any.
    std::optional<EFormulaRefusal> m_Refusal;
    // What of the formula did not build, when a node said so.
    Core::CCharString m_Failure;
};

} // namespace Orvex::SkinEngine
