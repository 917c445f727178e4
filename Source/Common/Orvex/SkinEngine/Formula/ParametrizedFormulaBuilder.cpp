/*
 * Builds functions with named placeholders from formula text, for constants and for functions of
 * one or two variables. The three entry points differ in the result type, the builder and the
 * variable names they forward; one template does the work and turns failure, thrown or returned,
 * into null.
 */
#include "Orvex/SkinEngine/Formula/ParametrizedFormulaBuilder.h"

#include "Orvex/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"

#include <memory>

namespace Orvex::SkinEngine {

namespace {

// The placeholders go into the target while the tree is built; the target
// leaves only with a finished tree.
template <class T, class Builder, class... Variables>
Math::TIParametrizedFunction<T>* CreateParametrized(const char* formula, Variables... variables)
{
    try
    {
        auto function = std::make_unique<Math::TParametrizedFunction<T>>();
        // The builder holds a plain pointer to the target, which is declared first and so is
        // destroyed after it. A formula that fails to build deletes the target with whatever
        // placeholders it had gained.
        Builder builder(function.get(), variables...);
        std::unique_ptr<T> built = builder.BuildFormula(formula);
        if (built == nullptr)
            return nullptr;
        function->SetFunction(built.release());
        return function.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

Math::TIParametrizedFunction<Math::IConstant>* CreateParametrizedConstantFromFormula(const char* formula)
{
    return CreateParametrized<Math::IConstant, TParametrizedFunctionFormulaBuilder<Math::IConstant>>(formula);
}

Math::TIParametrizedFunction<Math::IFunction>* CreateParametrizedFunctionFromFormula(const char* formula,
                                                                                    const char* variable)
{
    return CreateParametrized<Math::IFunction, CParametrizedFunctionFormulaBuilder>(formula, variable);
}

Math::TIParametrizedFunction<Math::IBinaryFunction>*
CreateParametrizedBinaryFunctionFromFormula(const char* formula, const char* firstVariable,
                                            const char* secondVariable)
{
    return CreateParametrized<Math::IBinaryFunction, CParametrizedBinaryFunctionFormulaBuilder>(
        formula, firstVariable, secondVariable);
}

} // namespace Orvex::SkinEngine
