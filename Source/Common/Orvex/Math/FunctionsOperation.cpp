/*
 * Gives the folding operations on Sum, Difference, Product and Division a type identifier each and
 * registers them as IFunction classes; the evaluation itself is in the header's template.
 */
#include "Orvex/Math/FunctionsOperation.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

// The primary template only declares TypeId, so a further operation needs its own specialisation
// here and in the header, or its GetTypeId does not link.
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Sum>::TypeId = "{B8280134-87FF-44ae-809E-1B645160B214}";
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Difference>::TypeId =
    "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Product>::TypeId = "{3D5E106B-C306-476c-8817-24E755168A5C}";
template <>
const char* const TFunctionsOperation<&FunctionsLibrary::Division>::TypeId =
    "{41B8F3B2-540C-4c85-B874-FFA435C71129}";

namespace {

const bool s_SumRegistered = RegisterFunctionClass<TFunctionsOperation<&FunctionsLibrary::Sum>, IFunction>();
const bool s_DifferenceRegistered =
    RegisterFunctionClass<TFunctionsOperation<&FunctionsLibrary::Difference>, IFunction>();
const bool s_ProductRegistered = RegisterFunctionClass<TFunctionsOperation<&FunctionsLibrary::Product>, IFunction>();
const bool s_DivisionRegistered =
    RegisterFunctionClass<TFunctionsOperation<&FunctionsLibrary::Division>, IFunction>();

} // namespace

} // namespace Orvex::Math
