/*
 * Gives each two-argument library function a fixed identifier and registers its TBinaryFunction
 * class during static initialization. The TypeId definitions and the registration list name the
 * same twenty functions, so a new function needs a declaration in the header, a definition here
 * and a place in the list. GetTypeId returns these strings, and as the objects write no content,
 * the identifier alone tells one stored function from another. Changing a string therefore cuts
 * the link to data stored under the old one.
 */
#include "Orvex/Math/BinaryLibraryFunction.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

// A string literal initializes each TypeId at compile time, so the identifiers are already set
// when the dynamic initialization below registers the classes. A default-constructed
// CConstantsCombination holds a clone that reports this one.
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Average>::TypeId = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Max>::TypeId = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Min>::TypeId = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Sum>::TypeId = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Difference>::TypeId = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Product>::TypeId = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Power>::TypeId = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Division>::TypeId = "{B5669294-5F80-4c67-B405-5D4B61363532}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Module>::TypeId = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Distance>::TypeId = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Equality>::TypeId = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::NotEqual>::TypeId = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThan>::TypeId = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::LowerThanEqual>::TypeId =
    "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThan>::TypeId = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>::TypeId =
    "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::And>::TypeId = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Or>::TypeId = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::X>::TypeId = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
template <>
const char* const TBinaryFunction<&FunctionsLibrary::Y>::TypeId = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

namespace {

// The pack expansion turns a list of functions into a list of classes: for &Average and &Max the
// call becomes RegisterFunctionClasses<IBinaryFunction, TBinaryFunction<&Average>,
// TBinaryFunction<&Max>>().
template <float (*... Fs)(float, float)>
bool RegisterBinaryLibraryFunctions()
{
    return RegisterFunctionClasses<IBinaryFunction, TBinaryFunction<Fs>...>();
}

// The variable exists so that its initializer runs the registration. A function missing from this
// list would still compile and evaluate, but its class would not be registered here.
const bool s_BinaryLibraryFunctionsRegistered = RegisterBinaryLibraryFunctions<
    &FunctionsLibrary::Average, &FunctionsLibrary::Max, &FunctionsLibrary::Min, &FunctionsLibrary::Sum,
    &FunctionsLibrary::Difference, &FunctionsLibrary::Product, &FunctionsLibrary::Power, &FunctionsLibrary::Division,
    &FunctionsLibrary::Module, &FunctionsLibrary::Distance, &FunctionsLibrary::Equality, &FunctionsLibrary::NotEqual,
    &FunctionsLibrary::LowerThan, &FunctionsLibrary::LowerThanEqual, &FunctionsLibrary::GreaterThan,
    &FunctionsLibrary::GreaterThanEqual, &FunctionsLibrary::And, &FunctionsLibrary::Or, &FunctionsLibrary::X,
    &FunctionsLibrary::Y>();

} // namespace

} // namespace Orvex::Math
