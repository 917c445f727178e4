#pragma once

/// The scalar functions that every function object of the math subsystem ends
/// in: plain single-precision functions without state.
///
/// Arguments are used unguarded unless a function says otherwise: values out of
/// a function's domain give the IEEE results (infinities, not-a-number).
/// Truth values are the floats 1 and 0; an argument counts as true when it does
/// not compare equal to 0.
/// Thread: any. Real-time safe: yes.
namespace Orvex::Math::FunctionsLibrary {

// Functions of one variable.

float Identity(float x);
/// -x by flipping the sign bit, so 0 gives -0.
float Negate(float x);
float Square(float x);
/// The square root for x > 0, and 0 for every other x.
float SquareRoot(float x);
float Exp(float x);
/// The natural logarithm.
float Log(float x);

// Normalised bends: each NormLog function maps 0 to 0 and 1 to 1 with
// ln(m * x + 1) / ln(m + 1); the NormExp function of the same m is its inverse,
// ((m + 1)^x - 1) / m. NormLog and NormExp: m = 1; ...1: m = 10; ...2: m = 100;
// ...3: m = 1000.

float NormExp(float x);
float NormLog(float x);
float NormExp1(float x);
float NormLog1(float x);
float NormExp2(float x);
float NormLog2(float x);
float NormExp3(float x);
float NormLog3(float x);

/// A gain factor in decibels: 20 * log10(x), computed in double precision.
float TodB(float x);
/// A level in decibels as a gain factor: 10^(x / 20).
float FromdB(float x);
/// 1 when x equals 0 (either sign), else 0.
float Not(float x);
/// Trigonometric functions take radians.
float Cos(float x);
float Sin(float x);
float Tan(float x);
float Cosh(float x);
float Sinh(float x);
float Tanh(float x);
float Floor(float x);
float Ceil(float x);
/// The nearest integer, halves away from zero; values strictly between -0.5
/// and 0.5 give +0. A value of magnitude 2^23 or more is already an integer
/// and comes back unchanged.
float Round(float x);
/// |x| by clearing the sign bit.
float Abs(float x);

// Functions of three variables.

/// `value` on the scale where `min` is 0 and `max` is 1, not clamped; when max
/// equals min, value - min.
float Normalize(float value, float min, float max);
/// The inverse of `Normalize` for max different from min: (max - min) * norm + min.
float Denormalize(float norm, float min, float max);

// Functions of two variables.

/// (x + y) * 0.5: the default function of two variables.
float Average(float x, float y);
/// x when x >= y, else y (x on ties).
float Max(float x, float y);
/// x when x <= y, else y (x on ties).
float Min(float x, float y);
float Sum(float x, float y);
float Difference(float x, float y);
float Product(float x, float y);
/// x to the power y.
float Power(float x, float y);
/// x / y, unguarded.
float Division(float x, float y);
/// The length of the vector (x, y): sqrt(x * x + y * y).
float Module(float x, float y);
/// |x - y|.
float Distance(float x, float y);
float Equality(float x, float y);
float NotEqual(float x, float y);
float LowerThan(float x, float y);
float LowerThanEqual(float x, float y);
float GreaterThan(float x, float y);
float GreaterThanEqual(float x, float y);
/// 0 when x is 0 (y is then not looked at), else 1 when y is non-zero.
float And(float x, float y);
/// 1 when x is non-zero, else 1 when y is non-zero.
float Or(float x, float y);
/// The first variable of a surface.
float X(float x, float y);
/// The second variable of a surface.
float Y(float x, float y);

} // namespace Orvex::Math::FunctionsLibrary
