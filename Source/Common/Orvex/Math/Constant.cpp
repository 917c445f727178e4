/*
 * Defines the identifier of CConstant and registers the class as an IConstant during static
 * initialization.
 */
#include "Orvex/Math/Constant.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CConstant::TypeId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

namespace {
const bool s_ConstantRegistered = RegisterFunctionClass<CConstant, IConstant>();
} // namespace

} // namespace Orvex::Math
