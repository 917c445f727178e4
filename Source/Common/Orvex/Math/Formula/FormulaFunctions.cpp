/*
 * Maps the names and operator tokens of the formula language to shared library function objects.
 * Calls with one and with two arguments have separate tables, searched by one common lookup, while
 * operators go through a switch on the token type. All three lookups answer null when nothing
 * matches, and what they return is borrowed, so callers must not delete it.
 */
#include "Orvex/Math/Formula/FormulaFunctions.h"

#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <cstring>

namespace Orvex::SkinEngine {

namespace {

using namespace Math::FunctionsLibrary;
using Math::TBinaryFunction;
using Math::TFunction;

template <class I>
struct SNamedFunction
{
    const char* name;
    // The row keeps the address of GetInstance and not an object, so filling the tables builds no
    // function; the instance is made when its name is first found.
    const I* (*getInstance)();
};

// Taking the array by reference lets the compiler deduce Count, so a row added to a table is
// searched without any other change.
template <class I, size_t Count>
const I* FindByName(const SNamedFunction<I> (&functions)[Count], const char* name)
{
    // strcmp has undefined behaviour for a null pointer, so null must be turned away before the
    // loop.
    if (name == nullptr)
        return nullptr;
    for (const SNamedFunction<I>& function : functions)
        if (std::strcmp(function.name, name) == 0)
            return function.getInstance();
    return nullptr;
}

const SNamedFunction<Math::IFunction> UnaryCallFunctions[] = {
    {"exp", &TFunction<&Exp>::GetInstance},   {"log", &TFunction<&Log>::GetInstance},
    {"cosh", &TFunction<&Cosh>::GetInstance}, {"sinh", &TFunction<&Sinh>::GetInstance},
    {"tanh", &TFunction<&Tanh>::GetInstance}, {"sqrt", &TFunction<&SquareRoot>::GetInstance},
    {"cos", &TFunction<&Cos>::GetInstance},   {"sin", &TFunction<&Sin>::GetInstance},
    {"tan", &TFunction<&Tan>::GetInstance},   {"floor", &TFunction<&Floor>::GetInstance},
    {"ceil", &TFunction<&Ceil>::GetInstance}, {"round", &TFunction<&Round>::GetInstance},
    {"abs", &TFunction<&Abs>::GetInstance},
};

// The argument count picks the table: "min" is found here but gives null from
// FindUnaryCallFunction, just as "abs" gives null from FindBinaryCallFunction.
const SNamedFunction<Math::IBinaryFunction> BinaryCallFunctions[] = {
    {"min", &TBinaryFunction<&Min>::GetInstance},
    {"max", &TBinaryFunction<&Max>::GetInstance},
};

} // namespace

const Math::IFunction* FindUnaryCallFunction(const char* name)
{
    return FindByName(UnaryCallFunctions, name);
}

const Math::IBinaryFunction* FindBinaryCallFunction(const char* name)
{
    return FindByName(BinaryCallFunctions, name);
}

const Math::IBinaryFunction* FindOperatorFunction(EFormulaToken type)
{
    switch (type)
    {
    case EFormulaToken::Or:
        return TBinaryFunction<&Or>::GetInstance();
    case EFormulaToken::And:
        return TBinaryFunction<&And>::GetInstance();
    case EFormulaToken::Equals:
        return TBinaryFunction<&Equality>::GetInstance();
    case EFormulaToken::NotEquals:
        return TBinaryFunction<&NotEqual>::GetInstance();
    case EFormulaToken::LowerThan:
        return TBinaryFunction<&LowerThan>::GetInstance();
    case EFormulaToken::LowerThanEqual:
        return TBinaryFunction<&LowerThanEqual>::GetInstance();
    case EFormulaToken::GreaterThan:
        return TBinaryFunction<&GreaterThan>::GetInstance();
    case EFormulaToken::GreaterThanEqual:
        return TBinaryFunction<&GreaterThanEqual>::GetInstance();
    case EFormulaToken::Plus:
        return TBinaryFunction<&Sum>::GetInstance();
    // This is the binary minus; a unary one arrives as Negate and ends in the default branch.
    case EFormulaToken::Minus:
        return TBinaryFunction<&Difference>::GetInstance();
    case EFormulaToken::Mult:
        return TBinaryFunction<&Product>::GetInstance();
    case EFormulaToken::Div:
        return TBinaryFunction<&Division>::GetInstance();
    case EFormulaToken::Pow:
        return TBinaryFunction<&Power>::GetInstance();
    default:
        return nullptr;
    }
}

} // namespace Orvex::SkinEngine
