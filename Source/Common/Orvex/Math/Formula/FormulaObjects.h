#pragma once

#include "Orvex/Core/Ownership.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsComposition.h"

#include <memory>

namespace Orvex::SkinEngine {

/// The function objects that a formula of result type T (`IConstant`,
/// `IFunction` or `IBinaryFunction`) is built from, one per kind of node: a
/// constant (`CConstant`) for numbers and truth values, a combination
/// (`CCombination`, over two operands and a function of two variables) for
/// binary operators and two-argument calls, a composition (`NewComposition`)
/// for unary operators and one-argument calls. Every object made here owns its
/// parts.
/// Thread: any. Real-time safe: no (allocates).
/// Ownership: the parts pass to the new object once it exists (an exception
/// before leaves them with the caller); the caller owns the new object.
template <class T>
struct TFormulaObjects;

namespace FormulaObjects {

constexpr int Owned = Core::TOwnership<Math::IFunction>::Owned;

/// A new C over the parts, owning them: C(parts..., Owned).
template <class C, class... Parts>
std::unique_ptr<C> NewOwner(std::unique_ptr<Parts>&... parts)
{
    auto owner = std::make_unique<C>(parts.get()..., Owned);
    (parts.release(), ...);
    return owner;
}

} // namespace FormulaObjects

template <>
struct TFormulaObjects<Math::IConstant>
{
    using CConstant = Math::CConstant;
    using CCombination = Math::CConstantsCombination;

    /// function(argument).
    static std::unique_ptr<Math::IConstant> NewComposition(std::unique_ptr<const Math::IFunction>& function,
                                                           std::unique_ptr<const Math::IConstant>& argument)
    {
        return FormulaObjects::NewOwner<Math::CConstantComposition>(function, argument);
    }
};

template <>
struct TFormulaObjects<Math::IFunction>
{
    using CConstant = Math::CConstantFunction;
    using CCombination = Math::CFunctionsCombination;

    /// A chain of two: the argument first, the function of its value second.
    static std::unique_ptr<Math::IFunction> NewComposition(std::unique_ptr<const Math::IFunction>& function,
                                                           std::unique_ptr<const Math::IFunction>& argument)
    {
        auto composition = std::make_unique<Math::CFunctionsComposition>(2, FormulaObjects::Owned);
        composition->SetFunction(0, argument.release());
        composition->SetFunction(1, function.release());
        return composition;
    }
};

template <>
struct TFormulaObjects<Math::IBinaryFunction>
{
    using CConstant = Math::CConstantBinaryFunction;
    using CCombination = Math::CBinaryFunctionsCombination;

    /// function(argument(x, y)).
    static std::unique_ptr<Math::IBinaryFunction> NewComposition(
        std::unique_ptr<const Math::IFunction>& function, std::unique_ptr<const Math::IBinaryFunction>& argument)
    {
        return FormulaObjects::NewOwner<Math::CBinaryFunctionComposition>(function, argument);
    }
};

} // namespace Orvex::SkinEngine
