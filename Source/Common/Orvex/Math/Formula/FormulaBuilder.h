#pragma once

#include "Orvex/Core/MessageLog.h"
#include "Orvex/Math/Function.h"

namespace Orvex::SkinEngine {

// Formula text into function objects. A formula is an infix expression over
// numbers, "true", "false", "pi", variables, the operators || && == != < <= >
// >= + - * / ^ ! and unary -, and calls of the library functions "exp", "log",
// "cosh", "sinh", "tanh", "sqrt", "cos", "sin", "tan", "floor", "ceil",
// "round", "abs" (one argument), "min" and "max" (two arguments).
//
// Null comes back for a null text, a syntax error, a name or call the
// formula language does not define, "%", strings and dates (which parse but
// mean nothing), nesting deeper than a few hundred levels, a formula more than
// a few thousand operations deep (a chain of operators of that length), and any
// failure while building. Callers report a null result in their own words; a
// formula that fails also says why in `log`, when one is given, with one
// error (refused for its nesting or its depth, where its syntax breaks, or what
// of it does not build), and nothing else is written anywhere.
// Thread: any; calls share nothing. Real-time safe: no (allocates).
// Ownership: the caller owns the object returned; the texts and the log stay
// the caller's.

/// A formula without variable.
Math::IConstant* CreateConstantFromFormula(const char* formula, Core::IMessageLog* log = nullptr);

/// A formula of the one variable named `variable` (null: no variable).
Math::IFunction* CreateFunctionFromFormula(const char* formula, const char* variable,
                                           Core::IMessageLog* log = nullptr);

} // namespace Orvex::SkinEngine
