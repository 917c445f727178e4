/*
 * Defines the identifier of CConstantBinaryFunction and registers the class under the
 * IBinaryFunction interface during static initialization.
 */
#include "Orvex/Math/ConstantBinaryFunction.h"

#include "Orvex/Math/FunctionRegistration.h"

namespace Orvex::Math {

const char* const CConstantBinaryFunction::TypeId = "{D21815E0-885C-4996-B493-90E08E953055}";

namespace {
const bool s_ConstantBinaryFunctionRegistered = RegisterFunctionClass<CConstantBinaryFunction, IBinaryFunction>();
} // namespace

} // namespace Orvex::Math
