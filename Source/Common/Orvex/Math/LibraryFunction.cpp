/*
 * Turns the one-variable library functions into registered IFunction classes. Each library
 * function selects its own TFunction class, and the definitions here supply the identifier that
 * its GetTypeId returns. One list at the end then registers the classes during static
 * initialisation. The identifiers are string literals, set at constant initialisation, so they are
 * ready when the registration runs.
 */
#include "Orvex/Math/LibraryFunction.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

// An object of these classes stores nothing beyond its identifier. Changing a string therefore
// cuts stored data off from its class, and two classes must not share one. The specialisations are
// declared in the header, so other source files refer to these definitions.
template <>
const char* const TFunction<&FunctionsLibrary::Identity>::TypeId = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
template <>
const char* const TFunction<&FunctionsLibrary::Negate>::TypeId = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
template <>
const char* const TFunction<&FunctionsLibrary::Square>::TypeId = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
template <>
const char* const TFunction<&FunctionsLibrary::SquareRoot>::TypeId = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
template <>
const char* const TFunction<&FunctionsLibrary::Exp>::TypeId = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
template <>
const char* const TFunction<&FunctionsLibrary::Log>::TypeId = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp>::TypeId = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog>::TypeId = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp1>::TypeId = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog1>::TypeId = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
// The strength of a bend is part of the class, not a stored value: only the identifier tells a
// stored NormExp2, with m = 100, from a NormExp1, with m = 10.
template <>
const char* const TFunction<&FunctionsLibrary::NormExp2>::TypeId = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog2>::TypeId = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
template <>
const char* const TFunction<&FunctionsLibrary::NormExp3>::TypeId = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
template <>
const char* const TFunction<&FunctionsLibrary::NormLog3>::TypeId = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
template <>
const char* const TFunction<&FunctionsLibrary::TodB>::TypeId = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
template <>
const char* const TFunction<&FunctionsLibrary::FromdB>::TypeId = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
template <>
const char* const TFunction<&FunctionsLibrary::Not>::TypeId = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
template <>
const char* const TFunction<&FunctionsLibrary::Cos>::TypeId = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
template <>
const char* const TFunction<&FunctionsLibrary::Sin>::TypeId = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
template <>
const char* const TFunction<&FunctionsLibrary::Tan>::TypeId = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
template <>
const char* const TFunction<&FunctionsLibrary::Cosh>::TypeId = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
template <>
const char* const TFunction<&FunctionsLibrary::Sinh>::TypeId = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
template <>
const char* const TFunction<&FunctionsLibrary::Tanh>::TypeId = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
template <>
const char* const TFunction<&FunctionsLibrary::Floor>::TypeId = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
template <>
const char* const TFunction<&FunctionsLibrary::Ceil>::TypeId = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
template <>
const char* const TFunction<&FunctionsLibrary::Round>::TypeId = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
template <>
const char* const TFunction<&FunctionsLibrary::Abs>::TypeId = "{7D162F87-5903-4052-9DE6-1A40211A5812}";

namespace {

// The pack holds functions, and the expansion wraps each one in its class: Cos and Sin as
// arguments become TFunction of Cos and TFunction of Sin after IFunction. Functions of two or
// three variables do not match the pack's type and are rejected at compile time.
template <float (*... Fs)(float)>
bool RegisterLibraryFunctions()
{
    return RegisterFunctionClasses<IFunction, TFunction<Fs>...>();
}

// Initialising this constant is what runs the registration. A new one-variable function needs an
// entry here besides its TypeId declaration in the header and its definition above. Without the
// entry the class still compiles and evaluates, but this call does not register it.
const bool s_LibraryFunctionsRegistered = RegisterLibraryFunctions<
    &FunctionsLibrary::Identity, &FunctionsLibrary::Negate, &FunctionsLibrary::Square, &FunctionsLibrary::SquareRoot,
    &FunctionsLibrary::Exp, &FunctionsLibrary::Log, &FunctionsLibrary::NormExp, &FunctionsLibrary::NormLog,
    &FunctionsLibrary::NormExp1, &FunctionsLibrary::NormLog1, &FunctionsLibrary::NormExp2,
    &FunctionsLibrary::NormLog2, &FunctionsLibrary::NormExp3, &FunctionsLibrary::NormLog3, &FunctionsLibrary::TodB,
    &FunctionsLibrary::FromdB, &FunctionsLibrary::Not, &FunctionsLibrary::Cos, &FunctionsLibrary::Sin,
    &FunctionsLibrary::Tan, &FunctionsLibrary::Cosh, &FunctionsLibrary::Sinh, &FunctionsLibrary::Tanh,
    &FunctionsLibrary::Floor, &FunctionsLibrary::Ceil, &FunctionsLibrary::Round, &FunctionsLibrary::Abs>();

} // namespace

} // namespace Orvex::Math
