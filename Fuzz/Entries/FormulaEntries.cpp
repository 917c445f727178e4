#include "Fuzz/Entries/FuzzEntries.h"

#include "Orvex/Core/Containers/ConstValueIterator.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Orvex::Fuzz {

namespace {

/// Where built functions are evaluated: ordinary points, the edges of the
/// library functions' domains, and values no formula should choke on.
const float SamplePoints[] = {0.0f, -0.0f, 0.5f, 1.0f, -1.0f, 2.5f, -7.0f, 1e-30f, 1e30f, -1e30f, INFINITY, NAN};

/// Equal as results of one computation: the same number, or both not a number.
bool IsSameResult(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// The formula text: the bytes up to the first NUL, as a skin attribute gives it.
std::string FormulaText(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
}

// Evaluation of the three kinds of result at sample point i.

float EvaluateAt(const Math::IConstant& constant, int)
{
    return constant.GetValue();
}

float EvaluateAt(const Math::IFunction& function, int i)
{
    return function.Evaluate(SamplePoints[i]);
}

float EvaluateAt(const Math::IBinaryFunction& function, int i)
{
    const int count = static_cast<int>(std::size(SamplePoints));
    return function.Evaluate(SamplePoints[i], SamplePoints[(i * 5 + 3) % count]);
}

/// Checks what any built function owes: its clone and the copy read back from
/// its stored XML (when the XML reads back at all: a very deep formula stores
/// deeper than a loader accepts) evaluate as it does at every sample point.
template <class I>
const char* CheckBuiltFunction(const I& function)
{
    const std::unique_ptr<I> clone(function.Clone());
    if (clone == nullptr)
        return "a built function gave no clone";

    Serialization::CXmlDataObject written("Formula", Serialization::CXmlBaseDataObject::ElementPerKey);
    if (!Math::WriteFunctionMember(written, "function", &function))
        return "a built function could not be written";
    char* text = nullptr;
    if (!written.SaveString(text))
        return "a written function could not be printed";
    const std::unique_ptr<char[]> textOwner(text);
    Serialization::CXmlDataObject read("Formula", Serialization::CXmlBaseDataObject::ElementPerKey);
    std::unique_ptr<I> copy;
    if (read.LoadStream(text, static_cast<int>(std::strlen(text))))
        copy.reset(Math::ReadFunctionMember<I>(read, "function"));

    for (int i = 0; i < static_cast<int>(std::size(SamplePoints)); ++i)
    {
        const float value = EvaluateAt(function, i);
        if (!IsSameResult(value, EvaluateAt(*clone, i)))
            return "a clone evaluates differently from its function";
        if (copy != nullptr && !IsSameResult(value, EvaluateAt(*copy, i)))
            return "a function read back from its XML evaluates differently";
    }
    return nullptr;
}

/// Walks the names of one kind: every listed name must be accepted by
/// `accept`, which sets or binds it; a name not listed must be refused.
template <class Accept>
const char* CheckNames(Containers::IConstValueIterator<const char*>* names, Accept accept)
{
    if (names == nullptr)
        return "a names iterator was null";
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> owner(names);
    for (names->Begin(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetValue();
        if (name == nullptr || *name == '\0' || !accept(name))
            return "a listed name was refused";
    }
    if (accept(""))
        return "the empty name was accepted";
    return nullptr;
}

template <class T>
const char* CheckParametrized(Math::TIParametrizedFunction<T>* built)
{
    if (built == nullptr)
        return nullptr;
    const std::unique_ptr<Math::TIParametrizedFunction<T>> owner(built);
    if (built->GetFunction() == nullptr)
        return "a parametrized formula holds no function";
    const char* fault =
        CheckNames(built->GetParamNames(), [built](const char* name) { return built->SetParamValue(name, 0.75f); });
    if (fault == nullptr)
    {
        const Math::IFunction& curve = *Math::TFunction<&Math::FunctionsLibrary::Square>::GetInstance();
        fault = CheckNames(built->GetCurveNames(),
                           [built, &curve](const char* name) { return built->BindCurve(name, curve); });
    }
    if (fault == nullptr)
    {
        const Math::IBinaryFunction& surface =
            *Math::TBinaryFunction<&Math::FunctionsLibrary::Difference>::GetInstance();
        fault = CheckNames(built->GetSurfaceNames(),
                           [built, &surface](const char* name) { return built->BindSurface(name, surface); });
    }
    return fault != nullptr ? fault : CheckBuiltFunction(*built->GetFunction());
}

} // namespace

const char* FuzzFormula(const std::uint8_t* data, std::size_t size)
{
    const std::string text = FormulaText(data, size);
    const std::unique_ptr<Math::IConstant> constant(SkinEngine::CreateConstantFromFormula(text.c_str()));
    if (constant != nullptr)
    {
        if (const char* fault = CheckBuiltFunction(*constant))
            return fault;
    }
    const std::unique_ptr<Math::IFunction> curve(SkinEngine::CreateFunctionFromFormula(text.c_str(), "x"));
    if (curve != nullptr)
        return CheckBuiltFunction(*curve);
    return nullptr;
}

const char* FuzzParametrizedFormula(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return nullptr;
    const std::string text = FormulaText(data + 1, size - 1);
    switch (data[0] % 3)
    {
    case 0:
        return CheckParametrized(SkinEngine::CreateParametrizedConstantFromFormula(text.c_str()));
    case 1:
        return CheckParametrized(SkinEngine::CreateParametrizedFunctionFromFormula(text.c_str(), "x"));
    default:
        return CheckParametrized(SkinEngine::CreateParametrizedBinaryFunctionFromFormula(text.c_str(), "x", "y"));
    }
}

} // namespace Orvex::Fuzz
