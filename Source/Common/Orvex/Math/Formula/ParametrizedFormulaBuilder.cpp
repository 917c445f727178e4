/*
 * Turns formula text into a parametrized function: a builder reads the text and files placeholders
 * in an empty target, which then receives the finished tree. The three public entries differ only
 * in result type, builder and the variable names passed on. Both a null tree and an exception
 * reach the caller as null.
 */
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"

#include "Orvex/Math/Formula/ParametrizedFunctionFormulaBuilder.h"

#include <memory>

namespace Orvex::SkinEngine {

namespace {

// The placeholders go into the target while the tree is built; the target
// leaves only with a finished tree.
template <class T, class Builder, class... Variables>
Math::TIParametrizedFunction<T>* CreateParametrized(const char* formula, Core::IMessageLog* log,
                                                    Variables... variables)
{
    try
    {
        auto function = std::make_unique<Math::TParametrizedFunction<T>>();
        // Declared after the target it borrows, so the builder is destroyed first on every way
        // out.
        Builder builder(function.get(), variables...);
        std::unique_ptr<T> built = builder.BuildFormula(formula, log);
        if (built == nullptr)
            return nullptr;
        function->SetFunction(built.release());
        return function.release();
    }
    catch (...)
    {
        // Unwinding has already destroyed the target and any tree still held.
        return nullptr;
    }
}

} // namespace

Math::TIParametrizedFunction<Math::IConstant>* CreateParametrizedConstantFromFormula(const char* formula,
                                                                                     Core::IMessageLog* log)
{
    return CreateParametrized<Math::IConstant, TParametrizedFunctionFormulaBuilder<Math::IConstant>>(formula, log);
}

Math::TIParametrizedFunction<Math::IFunction>* CreateParametrizedFunctionFromFormula(const char* formula,
                                                                                     const char* variable,
                                                                                     Core::IMessageLog* log)
{
    // The names go last because they form the parameter pack. With variable "x", the formula
    // "c(x)" makes c a curve placeholder, while x keeps its meaning as the variable.
    return CreateParametrized<Math::IFunction, CParametrizedFunctionFormulaBuilder>(formula, log, variable);
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* CreateParametrizedBinaryFunctionFromFormula(
    const char* formula, const char* firstVariable, const char* secondVariable, Core::IMessageLog* log)
{
    return CreateParametrized<Math::IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(
        formula, log, firstVariable, secondVariable);
}

} // namespace Orvex::SkinEngine
