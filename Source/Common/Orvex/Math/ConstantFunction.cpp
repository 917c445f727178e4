/*
 * Defines the identifier of CConstantFunction and registers the class under the IFunction
 * interface during static initialization.
 */
#include "Orvex/Math/ConstantFunction.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CConstantFunction::TypeId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

namespace {
const bool s_ConstantFunctionRegistered = RegisterFunctionClass<CConstantFunction, IFunction>();
} // namespace

} // namespace Orvex::Math
