/*
 * Resolves the names in two-variable formulas, trying pi, then the first variable, then the
 * second.
 */
#include "Orvex/Math/Formula/BinaryFunctionFormulaBuilder.h"

#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::SkinEngine {

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(const char* firstVariable, const char* secondVariable)
    : m_FirstVariable(firstVariable), m_SecondVariable(secondVariable)
{
}

CBinaryFunctionFormulaBuilder::CResult CBinaryFunctionFormulaBuilder::BuildName(const CFormulaNode& node)
{
    const char* const name = GetName(node);
    // This test comes first, so a variable whose name IsPi accepts is never reached. It also runs
    // before the null check, so IsPi has to accept null.
    if (IsPi(name))
        return NewConstant(Pi);
    if (name == nullptr)
        return nullptr;
    // A formula's names are never empty: a missing variable (the empty name)
    // matches none of them.
    if (m_FirstVariable == name)
        return CResult(Math::TBinaryFunction<&Math::FunctionsLibrary::X>::GetInstance()->Clone());
    // CResult owns its object, so it gets a clone and not the shared instance.
    if (m_SecondVariable == name)
        return CResult(Math::TBinaryFunction<&Math::FunctionsLibrary::Y>::GetInstance()->Clone());
    return nullptr;
}

} // namespace Orvex::SkinEngine
