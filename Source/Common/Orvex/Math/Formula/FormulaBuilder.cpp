/*
 * Turns formula text into a constant or a one-variable function with a builder that lives for one
 * call. Both entry points release the result to the caller as a raw pointer and turn any C++
 * exception into null.
 */
#include "Orvex/Math/Formula/FormulaBuilder.h"

#include "Orvex/Math/Formula/ConstantFormulaBuilder.h"
#include "Orvex/Math/Formula/FunctionFormulaBuilder.h"

namespace Orvex::SkinEngine {

Math::IConstant* CreateConstantFromFormula(const char* formula, Core::IMessageLog* log)
{
    try
    {
        CConstantFormulaBuilder builder;
        return builder.BuildFormula(formula, log).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

Math::IFunction* CreateFunctionFromFormula(const char* formula, const char* variable, Core::IMessageLog* log)
{
    try
    {
        CFunctionFormulaBuilder builder(variable);
        return builder.BuildFormula(formula, log).release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace Orvex::SkinEngine
