#pragma once

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// What differs between the FORMULA_PARAM, FORMULA_CURVE and FORMULA_SURFACE
/// elements, for the model factory's two passes: the element's name, the word
/// of their messages and the function their "formula" builds, with the
/// variables named by "variable" (default "x"), or "x_variable" and
/// "y_variable" (defaults "x" and "y"). Build returns null when the formula
/// does not build, and then says why in `log` when one is given.
/// Thread: any. Real-time safe: no. Ownership: the caller's.
template <class TFormula>
struct TFormulaElement;

template <>
struct TFormulaElement<DataModel::Objects::CFormulaParam>
{
    static constexpr const char* Element = "FORMULA_PARAM";
    static constexpr const char* Kind = "param";
    static Math::TIParametrizedFunction<Math::IConstant>* Build(const Containers::IConstNamedAttributes& attributes,
                                                                Core::IMessageLog* log = nullptr)
    {
        return CreateParametrizedConstantFromFormula(attributes.GetValue("formula"), log);
    }
};

template <>
struct TFormulaElement<DataModel::Objects::CFormulaCurve>
{
    static constexpr const char* Element = "FORMULA_CURVE";
    static constexpr const char* Kind = "curve";
    static Math::TIParametrizedFunction<Math::IFunction>* Build(const Containers::IConstNamedAttributes& attributes,
                                                                Core::IMessageLog* log = nullptr)
    {
        const char* variable = attributes.GetValue("variable");
        return CreateParametrizedFunctionFromFormula(attributes.GetValue("formula"), variable ? variable : "x", log);
    }
};

template <>
struct TFormulaElement<DataModel::Objects::CFormulaSurface>
{
    static constexpr const char* Element = "FORMULA_SURFACE";
    static constexpr const char* Kind = "surface";
    static Math::TIParametrizedFunction<Math::IBinaryFunction>* Build(
        const Containers::IConstNamedAttributes& attributes, Core::IMessageLog* log = nullptr)
    {
        const char* x = attributes.GetValue("x_variable");
        const char* y = attributes.GetValue("y_variable");
        return CreateParametrizedBinaryFunctionFromFormula(attributes.GetValue("formula"), x ? x : "x", y ? y : "y",
                                                           log);
    }
};

/// Every parameter, curve and surface placeholder name of `function`, in that
/// order.
template <class F>
std::vector<std::string> GetPlaceholderNames(const Math::TIParametrizedFunction<F>& function)
{
    using CNames = Containers::IConstValueIterator<const char*>;
    std::vector<std::string> names;
    for (CNames* list : {function.GetParamNames(), function.GetCurveNames(), function.GetSurfaceNames()})
    {
        std::unique_ptr<CNames> each(list);
        for (each->Begin(); !each->IsEnd(); each->Next())
            names.emplace_back(each->GetValue());
    }
    return names;
}

} // namespace Orvex::SkinEngine
