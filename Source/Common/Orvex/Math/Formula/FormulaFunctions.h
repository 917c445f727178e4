#pragma once

#include "Orvex/Math/Formula/FormulaNode.h"
#include "Orvex/Math/Function.h"

namespace Orvex::SkinEngine {

// What the operators and the function names of the formula language mean:
// the library functions they stand for. Names compare case-sensitively ("Sin"
// is no library name). Every other name of a formula is a variable, a
// parameter, a curve or a surface, as the builder decides.
// Thread: any. Real-time safe: yes once the shared instances exist.
// Ownership: the results are the library's shared instances, borrowed; a
// formula gets clones of them.

/// The function that a call of `name` with one argument applies: "exp", "log",
/// "cosh", "sinh", "tanh", "sqrt", "cos", "sin", "tan", "floor", "ceil",
/// "round" and "abs". Null for every other name and for null.
const Math::IFunction* FindUnaryCallFunction(const char* name);

/// The function that a call of `name` with two arguments applies: "min" and
/// "max". Null for every other name and for null.
const Math::IBinaryFunction* FindBinaryCallFunction(const char* name);

/// The function of a binary operator node (`Or` to `Pow`); null for every other
/// kind of node, `Mod` included (the library has no remainder).
const Math::IBinaryFunction* FindOperatorFunction(EFormulaToken type);

} // namespace Orvex::SkinEngine
