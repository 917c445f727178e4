#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/ParametrizedFunction.h"

namespace Orvex::SkinEngine {

// Formula text into parametrized functions: the formulas of `FormulaBuilder.h`
// in which a name the language does not define stands for a value or function
// supplied later. A bare name is a parameter (0 until set), a name called with
// one argument a curve (the identity until bound), with two arguments a surface
// (the average until bound). The library names keep their meaning when called
// with their own number of arguments ("min(a)" is a curve, "sin(a, b)" a
// surface), and the variables and "pi" are never parameters.
//
// Null comes back as from the plain entries, calls with no or with more than
// two arguments included. As there, a formula that fails says why in `log`,
// when one is given; nothing else is written anywhere.
// Thread: any; calls share nothing. Real-time safe: no (allocates).
// Ownership: the caller owns the object returned and deletes it through its
// interface; the texts and the log stay the caller's.

/// A formula without variable.
Math::TIParametrizedFunction<Math::IConstant>* CreateParametrizedConstantFromFormula(
    const char* formula, Core::IMessageLog* log = nullptr);

/// A formula of the one variable named `variable` (null: no variable).
Math::TIParametrizedFunction<Math::IFunction>* CreateParametrizedFunctionFromFormula(
    const char* formula, const char* variable, Core::IMessageLog* log = nullptr);

/// A formula of the two variables named `firstVariable` and `secondVariable`
/// (null: no variable in that place).
Math::TIParametrizedFunction<Math::IBinaryFunction>* CreateParametrizedBinaryFunctionFromFormula(
    const char* formula, const char* firstVariable, const char* secondVariable, Core::IMessageLog* log = nullptr);

} // namespace Orvex::SkinEngine
