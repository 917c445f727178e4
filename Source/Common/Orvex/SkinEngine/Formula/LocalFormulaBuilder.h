#pragma once

#include "Orvex/Core/CharString.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/SkinEngine/Formula/FormulaFunctions.h"
#include "Orvex/SkinEngine/Formula/FormulaNode.h"
#include "Orvex/SkinEngine/Formula/FormulaObjects.h"
#include "Orvex/SkinEngine/Formula/FormulaSyntaxTree.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

/// Turns the syntax tree of a formula into a function object of result type T
/// (`IConstant`, `IFunction` or `IBinaryFunction`) that mirrors it node for
/// node: nothing is evaluated or folded while building, and the object keeps
/// nothing of the tree. Derived builders say what names mean (`BuildName`) and
/// may give calls of other names a meaning (`BuildUnaryCall`,
/// `BuildBinaryCall`); the walk reaches names and calls only through these.
///
/// One bad node fails the whole formula: null travels up to the root, and what
/// was built for the nodes on the way is deleted. Trees deeper than
/// `MaximumDepth` fail too, since the walk, and later the function object
/// itself, descends once per level on the thread's stack.
/// Thread: one at a time; a builder builds one formula. Real-time safe: no
/// (allocates).
/// Ownership: every result is new and the caller's.
template <class T>
class TLocalFormulaBuilder
{
public:
    using CResult = std::unique_ptr<T>;

    static constexpr int MaximumDepth = 256;

    virtual ~TLocalFormulaBuilder() = default;

    /// Parses `text` and builds its tree; null for a null text, a syntax error
    /// or a node that cannot be built.
    CResult BuildFormula(const char* text)
    {
        const CFormulaSyntaxTree tree(text);
        return tree.IsParsed() ? Build(tree.GetRoot()) : nullptr;
    }

    /// The object of `node` and everything below it.
    CResult Build(const CFormulaNode& node)
    {
        if (m_Depth >= MaximumDepth)
            return nullptr;
        const CLevel level(m_Depth);
        switch (node.GetType())
        {
        case EFormulaToken::Param:
            return BuildName(node);
        case EFormulaToken::Negate:
            return BuildUnaryOperation(node, CloneOf(Math::TFunction<&Math::FunctionsLibrary::Negate>::GetInstance()));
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
            return nullptr;
        default:
        {
            const Math::IBinaryFunction* const operation = FindOperatorFunction(node.GetType());
            return operation != nullptr ? BuildBinaryOperation(node, CloneOf(operation)) : nullptr;
        }
        }
    }

    /// `operation` applied to the objects of the node's two children, left then
    /// right; both are built even when the first fails.
    /// Ownership: takes `operation`.
    CResult BuildBinaryOperation(const CFormulaNode& node, std::unique_ptr<const Math::IBinaryFunction> operation)
    {
        if (node.GetChildCount() != 2)
            return nullptr;
        std::unique_ptr<const T> first = Build(node.GetChild(0));
        std::unique_ptr<const T> second = Build(node.GetChild(1));
        if (first == nullptr || second == nullptr)
            return nullptr;
        return FormulaObjects::NewOwner<typename TFormulaObjects<T>::CCombination>(first, second, operation);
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

    static CResult NewConstant(float value) { return std::make_unique<typename TFormulaObjects<T>::CConstant>(value); }

    template <class I>
    static std::unique_ptr<const I> CloneOf(const I* function)
    {
        return std::unique_ptr<const I>(function->Clone());
    }

private:
    // Counts the levels of the walk in progress.
    class CLevel
    {
    public:
        explicit CLevel(int& depth) : m_Depth(depth) { ++m_Depth; }
        CLevel(const CLevel&) = delete;
        CLevel& operator=(const CLevel&) = delete;
        ~CLevel() { --m_Depth; }

    private:
        int& m_Depth;
    };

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

    int m_Depth = 0;
};

} // namespace Orvex::SkinEngine
