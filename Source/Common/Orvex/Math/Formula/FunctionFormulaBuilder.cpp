#include "Orvex/Math/Formula/FunctionFormulaBuilder.h"

#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::SkinEngine {

CFunctionFormulaBuilder::CFunctionFormulaBuilder(const char* variable) : m_Variable(variable)
{
}

CFunctionFormulaBuilder::CResult CFunctionFormulaBuilder::BuildName(const CFormulaNode& node)
{
    const char* const name = GetName(node);
    if (IsPi(name))
        return NewConstant(Pi);
    // A formula's names are never empty: a missing variable (the empty name)
    // matches none of them.
    if (name != nullptr && m_Variable == name)
        return CResult(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance()->Clone());
    return nullptr;
}

} // namespace Orvex::SkinEngine
