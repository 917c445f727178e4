#pragma once

#include "Orvex/Math/Formula/BinaryFunctionFormulaBuilder.h"
#include "Orvex/Math/Formula/ConstantFormulaBuilder.h"
#include "Orvex/Math/Formula/FormulaFunctions.h"
#include "Orvex/Math/Formula/FormulaNode.h"
#include "Orvex/Math/Formula/FunctionFormulaBuilder.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionProxy.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <memory>

namespace Orvex::SkinEngine {

/// The plain builder of result type T, which a parametrized builder extends.
template <class T>
struct TPlainFormulaBuilder;

template <>
struct TPlainFormulaBuilder<Math::IConstant>
{
    using Type = CConstantFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Math::IFunction>
{
    using Type = CFunctionFormulaBuilder;
};

template <>
struct TPlainFormulaBuilder<Math::IBinaryFunction>
{
    using Type = CBinaryFunctionFormulaBuilder;
};

/// The builder of parametrized formulas of result type T: where the plain
/// builder knows no meaning, a bare name becomes a parameter, a name called
/// with one argument a curve and with two arguments a surface. Each occurrence
/// gets a placeholder of its own, filed under its name in the target, made
/// before the call's arguments are built, so a name's placeholders come in the
/// order of the formula text.
///
/// Which meaning a call has is decided by its name alone: a library name stays
/// a library call even when its argument cannot be built. Trying the call again
/// as a curve or surface would build the argument a second time at every level
/// of nested calls, only to fail the same way.
/// Thread, real-time safety: as `TLocalFormulaBuilder`.
/// Ownership: the target stays the caller's; the placeholders belong to the
/// objects built, which the caller owns.
template <class T>
class TParametrizedFunctionFormulaBuilder : private TPlainFormulaBuilder<T>::Type
{
    using CPlain = typename TPlainFormulaBuilder<T>::Type;

public:
    using CResult = std::unique_ptr<T>;
    using CPlain::Build;
    using CPlain::BuildFormula;

    /// `variables` as the plain builder of T takes them.
    /// Ownership: `target` is borrowed and must outlive the builder.
    template <class... Variables>
    explicit TParametrizedFunctionFormulaBuilder(Math::TParametrizedFunction<T>* target, Variables... variables)
        : CPlain(variables...), m_Target(target)
    {
    }

    /// What the plain builder makes of the name, else a parameter placeholder.
    CResult BuildName(const CFormulaNode& node) override
    {
        CResult built = CPlain::BuildName(node);
        if (built != nullptr)
            return built;
        return CResult(m_Target->AddParamPlaceholder(this->GetName(node)));
    }

    /// A library call, else a curve placeholder applied to the argument.
    CResult BuildUnaryCall(const CFormulaNode& node) override
    {
        if (FindUnaryCallFunction(node.GetText()) != nullptr)
            return CPlain::BuildUnaryCall(node);
        if (node.GetChildCount() != 1)
            return nullptr;
        Math::CFunctionProxy* const curve = m_Target->AddCurvePlaceholder(node.GetText());
        if (curve == nullptr)
            return nullptr;
        return this->BuildUnaryOperation(node, std::unique_ptr<const Math::IFunction>(curve));
    }

    /// A call of "min" or "max", else the two arguments combined by a surface
    /// placeholder.
    CResult BuildBinaryCall(const CFormulaNode& node) override
    {
        if (FindBinaryCallFunction(node.GetText()) != nullptr)
            return CPlain::BuildBinaryCall(node);
        if (node.GetChildCount() != 2)
            return nullptr;
        Math::CBinaryFunctionProxy* const surface = m_Target->AddSurfacePlaceholder(node.GetText());
        if (surface == nullptr)
            return nullptr;
        return this->BuildBinaryOperation(node, std::unique_ptr<const Math::IBinaryFunction>(surface));
    }

private:
    Math::TParametrizedFunction<T>* m_Target;
};

/// The builder of parametrized formulas of one variable.
/// Thread, real-time safety and ownership: as `TParametrizedFunctionFormulaBuilder`.
class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Math::IFunction>
{
public:
    /// `variable` is copied; null gives a formula without variable.
    CParametrizedFunctionFormulaBuilder(Math::TParametrizedFunction<Math::IFunction>* target, const char* variable)
        : TParametrizedFunctionFormulaBuilder(target, variable)
    {
    }
};

/// The builder of parametrized formulas of two variables.
/// Thread, real-time safety and ownership: as `TParametrizedFunctionFormulaBuilder`.
class CParametrizedBinaryFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>
{
public:
    /// The names are copied; a null name gives no variable in its place.
    CParametrizedBinaryFunctionFormulaBuilder(Math::TParametrizedFunction<Math::IBinaryFunction>* target,
                                              const char* firstVariable, const char* secondVariable)
        : TParametrizedFunctionFormulaBuilder(target, firstVariable, secondVariable)
    {
    }
};

} // namespace Orvex::SkinEngine
