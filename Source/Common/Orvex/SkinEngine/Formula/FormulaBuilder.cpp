/*
 * Turns formula text into a constant or a function through a builder that lives for the call; the
 * result is released to the caller, and a formula that cannot be built or an exception thrown on
 * the way gives null.
 */
#include "Orvex/SkinEngine/Formula/FormulaBuilder.h"

#include "Orvex/SkinEngine/Formula/ConstantFormulaBuilder.h"
#include "Orvex/SkinEngine/Formula/FunctionFormulaBuilder.h"

namespace Orvex::SkinEngine {

Math::IConstant* CreateConstantFromFormula(const char* formula)
{
    try
    {
        CConstantFormulaBuilder builder;
        return builder.BuildFormula(formula).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

Math::IFunction* CreateFunctionFromFormula(const char* formula, const char* variable)
{
    try
    {
        CFunctionFormulaBuilder builder(variable);
        return builder.BuildFormula(formula).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace Orvex::SkinEngine
