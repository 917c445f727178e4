/*
 * Defines the interface identifiers used as registry keys, constant-initialized so that
 * registrations during loading can read them.
 */
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

const char* const IFunction::InterfaceId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
const char* const IBinaryFunction::InterfaceId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
const char* const IConstant::InterfaceId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

} // namespace Orvex::Math
