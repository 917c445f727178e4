/*
 * Computes the scalar results behind the function objects, from plain arithmetic to bends,
 * decibels, comparisons and logic. The NormExp and NormLog families share two helpers and differ
 * only in their constants, which must change in pairs for the bends to stay inverses. Comparison
 * and logic results are exactly 1 or 0, so they can be fed back into Not, And and Or. No function
 * keeps state, so calls need no order.
 */
#include "Orvex/Math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

namespace Orvex::Math::FunctionsLibrary {

namespace {

float Truth(bool value)
{
    return value ? 1.0f : 0.0f;
}

// The normalising logarithm is taken on every call in single precision, so the
// bends and their inverses round the same way.
float NormLogOf(float x, float bend)
{
    // With bend 10, x = 0.5 gives ln 6 / ln 11, about 0.747.
    return logf(bend * x + 1.0f) / logf(bend + 1.0f);
}

float NormExpOf(float x, float base, float inverseBend)
{
    // The power is taken as exp(x * ln(base)). Callers must pass inverseBend as 1 / (base - 1), or
    // 1 no longer maps to 1: base 11 goes with 0.1, and x = 0.5 gives (3.317 - 1) * 0.1, about
    // 0.232.
    return (expf(x * logf(base)) - 1.0f) * inverseBend;
}

} // namespace

float Identity(float x)
{
    return x;
}

float Negate(float x)
{
    return -x;
}

float Square(float x)
{
    return x * x;
}

float SquareRoot(float x)
{
    // Not-a-number fails the comparison too and gives 0.
    return x > 0.0f ? sqrtf(x) : 0.0f;
}

float Exp(float x)
{
    return expf(x);
}

float Log(float x)
{
    return logf(x);
}

float NormExp(float x)
{
    return NormExpOf(x, 2.0f, 1.0f);
}

float NormLog(float x)
{
    return NormLogOf(x, 1.0f);
}

float NormExp1(float x)
{
    return NormExpOf(x, 11.0f, 0.1f);
}

float NormLog1(float x)
{
    return NormLogOf(x, 10.0f);
}

float NormExp2(float x)
{
    return NormExpOf(x, 101.0f, 0.01f);
}

float NormLog2(float x)
{
    return NormLogOf(x, 100.0f);
}

float NormExp3(float x)
{
    return NormExpOf(x, 1001.0f, 0.001f);
}

float NormLog3(float x)
{
    return NormLogOf(x, 1000.0f);
}

float TodB(float x)
{
    // A factor of 10 gives 20 dB, 0 gives minus infinity and a negative factor gives not-a-number.
    return static_cast<float>(20.0 * log10(static_cast<double>(x)));
}

float FromdB(float x)
{
    return powf(10.0f, 0.05f * x);
}

float Not(float x)
{
    return Truth(x == 0.0f);
}

float Cos(float x)
{
    return cosf(x);
}

float Sin(float x)
{
    return sinf(x);
}

float Tan(float x)
{
    return tanf(x);
}

float Cosh(float x)
{
    return coshf(x);
}

float Sinh(float x)
{
    return sinhf(x);
}

float Tanh(float x)
{
    return tanhf(x);
}

float Floor(float x)
{
    return floorf(x);
}

float Ceil(float x)
{
    return ceilf(x);
}

float Round(float x)
{
    // From 2^23 on every float is an integer already, and past 2^31 the trip
    // through a 32-bit integer would overflow; infinities and not-a-number stay
    // as they are for the same reason.
    constexpr float firstIntegerOnly = 8388608.0f;
    // The test is negated so that not-a-number, for which every ordered comparison is false, also
    // returns here and never reaches the integer conversion.
    if (!(fabsf(x) < firstIntegerOnly))
        return x;
    // Widening first keeps 0.5 - ulp below 1 when the half is added.
    const double shifted = x > 0.0f ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
    // The conversion truncates towards zero, which is why the half carries the sign of x: 2.5
    // becomes 3.0 and gives 3, -2.5 becomes -3.0 and gives -3, 2.4 becomes 2.9 and gives 2.
    return static_cast<float>(static_cast<std::int32_t>(shifted));
}

float Abs(float x)
{
    return fabsf(x);
}

float Normalize(float value, float min, float max)
{
    const float range = max - min;
    // An empty range would divide by zero, so the plain offset is returned: value 5 with both
    // limits 2 gives 3.
    if (range == 0.0f)
        return value - min;
    return (value - min) / range;
}

float Denormalize(float norm, float min, float max)
{
    return (max - min) * norm + min;
}

float Average(float x, float y)
{
    return (x + y) * 0.5f;
}

float Max(float x, float y)
{
    // With not-a-number on either side the comparison is false and y is returned, so the argument
    // order then decides the result.
    return x >= y ? x : y;
}

float Min(float x, float y)
{
    return x <= y ? x : y;
}

float Sum(float x, float y)
{
    return x + y;
}

float Difference(float x, float y)
{
    return x - y;
}

float Product(float x, float y)
{
    return x * y;
}

float Power(float x, float y)
{
    return powf(x, y);
}

float Division(float x, float y)
{
    return x / y;
}

float Module(float x, float y)
{
    return sqrtf(y * y + x * x);
}

float Distance(float x, float y)
{
    return fabsf(x - y);
}

float Equality(float x, float y)
{
    // The comparison is exact, without a tolerance; 0 equals -0, and not-a-number does not equal
    // itself.
    return Truth(x == y);
}

float NotEqual(float x, float y)
{
    return Truth(x != y);
}

float LowerThan(float x, float y)
{
    return Truth(x < y);
}

float LowerThanEqual(float x, float y)
{
    return Truth(x <= y);
}

float GreaterThan(float x, float y)
{
    return Truth(x > y);
}

float GreaterThanEqual(float x, float y)
{
    return Truth(x >= y);
}

float And(float x, float y)
{
    if (x == 0.0f)
        return 0.0f;
    return Truth(y != 0.0f);
}

float Or(float x, float y)
{
    return Truth(x != 0.0f || y != 0.0f);
}

// The unnamed parameter keeps the two-variable signature.
float X(float x, float)
{
    return x;
}

float Y(float, float y)
{
    return y;
}

} // namespace Orvex::Math::FunctionsLibrary
