#pragma once

#include "Orvex/Math/Function.h"

namespace Orvex::DataModel {

/// The response-curve code of the linear response (the identity pair).
constexpr int LinearResponseCurve = 6;

/// Sets `forward` and `inverse` to the pair of functions of a response-curve
/// code, with inverse(forward(x)) = x on [0, 1]:
///
///   0 Log3 (NormLog3 / NormExp3)   7 Exp (NormExp / NormLog)
///   1 Log2 (NormLog2 / NormExp2)   8 Square (Square / SquareRoot)
///   2 Log1 (NormLog1 / NormExp1)   9 Exp0 (Identity / Identity)
///   3 Log0 (Identity / Identity)  10 Exp1 (NormExp1 / NormLog1)
///   4 Square Root (SquareRoot / Square)  11 Exp2 (NormExp2 / NormLog2)
///   5 Log (NormLog / NormExp)     12 Exp3 (NormExp3 / NormLog3)
///   6 Linear (Identity / Identity)
///
/// Code 12 - c exchanges the pair of code c. Every other code gives the
/// identity pair. Both arguments are always written.
/// Thread: any. Real-time safe: yes.
/// Ownership: the functions are shared objects that live as long as the
/// process; callers never delete them.
void GetResponseCurveFunctions(int code, const Math::IFunction*& forward, const Math::IFunction*& inverse);

} // namespace Orvex::DataModel
