/*
 * Checks the one- and two-argument float functions of the library against a table of expected
 * values, then the functions that come in inverse pairs, and last the shared function objects and
 * their clones. Two templates turn a function, its arguments and the expected result into a table
 * row holding a parameterless callable, so a single loop can run functions of either kind. The
 * callables fetch the shared object when they run, not when the table is built during static
 * initialization. The inverse tests call the library functions directly instead.
 */
#include "NonFiniteValues.h"

#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex::Math {
namespace {

using Testing::Infinity;
using Testing::NaN;

// Rounded to float and so not quite pi, which is why the cosine, sine and tangent rows using it
// carry a tolerance.
const float Pi = 3.14159265f;

/// One evaluation of a library function through its shared object. A tolerance
/// of 0 asks for the exact value, sign of zero included; a NaN expected value
/// asks for not-a-number.
struct SCase
{
    const char* name;
    // Calls the function with the arguments it has captured; x and y below serve the failure
    // message and do not affect the result.
    std::function<float()> evaluate;
    float x;
    // Stays 0 for a one-argument function.
    float y;
    float expected;
    float tolerance;
};

// Makes a row for a one-argument function. F is a template argument because the shared object is
// found by the function itself, at compile time. The lambda captures x by value, since it runs
// long after this call has returned. Leaving out the tolerance asks for an exact match.
template <float (*F)(float)>
SCase Unary(const char* name, float x, float expected, float tolerance = 0.0f)
{
    return {name, [x] { return TFunction<F>::GetInstance()->Evaluate(x); }, x, 0.0f, expected, tolerance};
}

// The two-argument counterpart; both arguments are captured by value for the same reason.
template <float (*F)(float, float)>
SCase Binary(const char* name, float x, float y, float expected, float tolerance = 0.0f)
{
    return {name, [x, y] { return TBinaryFunction<F>::GetInstance()->Evaluate(x, y); }, x, y, expected, tolerance};
}

using namespace FunctionsLibrary;

// Reference values come from the functions' formulas, evaluated in double
// precision: e = 2.718281828, ln(501) / ln(1001) = 0.899815712,
// ln(1.5) / ln(2) = 0.584962501, ln(6) / ln(11) = 0.747221736,
// ln(51) / ln(101) = 0.851944303, sqrt(2) - 1 = 0.414213562,
// (sqrt(11) - 1) / 10 = 0.231662479, (sqrt(101) - 1) / 100 = 0.090498756,
// (sqrt(1001) - 1) / 1000 = 0.030638584, 20 * log10(0.5) = -6.020599913,
// 10^(-6 / 20) = 0.501187234, cosh(1) = 1.543080635, sinh(1) = 1.175201194,
// tanh(1) = 0.761594156.
const std::vector<SCase> LibraryCases = {
    Unary<&Identity>("Identity", -2.5f, -2.5f),
    Unary<&Negate>("Negate", 0.0f, -0.0f),
    Unary<&Negate>("Negate", 3.0f, -3.0f),
    Unary<&Square>("Square", -3.0f, 9.0f),
    Unary<&SquareRoot>("SquareRoot", 4.0f, 2.0f),
    Unary<&SquareRoot>("SquareRoot", 0.0f, 0.0f),
    Unary<&SquareRoot>("SquareRoot", -4.0f, 0.0f),
    Unary<&Exp>("Exp", 1.0f, 2.718281828f, 1e-6f),
    Unary<&Log>("Log", 1.0f, 0.0f),
    Unary<&Log>("Log", 0.0f, -Infinity),
    Unary<&Log>("Log", -1.0f, NaN),
    Unary<&NormExp>("NormExp", 0.5f, 0.414213562f, 1e-6f),
    Unary<&NormLog>("NormLog", 0.5f, 0.584962501f, 1e-6f),
    Unary<&NormExp1>("NormExp1", 0.5f, 0.231662479f, 1e-6f),
    Unary<&NormLog1>("NormLog1", 0.5f, 0.747221736f, 1e-6f),
    Unary<&NormExp2>("NormExp2", 0.5f, 0.090498756f, 1e-6f),
    Unary<&NormLog2>("NormLog2", 0.5f, 0.851944303f, 1e-6f),
    Unary<&NormExp3>("NormExp3", 0.5f, 0.030638584f, 1e-6f),
    Unary<&NormLog3>("NormLog3", 0.5f, 0.899815712f, 1e-6f),
    Unary<&NormLog3>("NormLog3", -0.01f, NaN),
    Unary<&TodB>("TodB", 1.0f, 0.0f),
    Unary<&TodB>("TodB", 10.0f, 20.0f),
    Unary<&TodB>("TodB", 0.5f, -6.020599913f, 1e-5f),
    Unary<&TodB>("TodB", 0.0f, -Infinity),
    Unary<&FromdB>("FromdB", 0.0f, 1.0f),
    Unary<&FromdB>("FromdB", 20.0f, 10.0f, 1e-5f),
    Unary<&FromdB>("FromdB", -6.0f, 0.501187234f, 1e-6f),
    Unary<&Not>("Not", 0.0f, 1.0f),
    Unary<&Not>("Not", -0.0f, 1.0f),
    Unary<&Not>("Not", 1e-30f, 0.0f),
    Unary<&Not>("Not", -2.0f, 0.0f),
    Unary<&Cos>("Cos", Pi, -1.0f, 1e-6f),
    Unary<&Sin>("Sin", Pi / 2.0f, 1.0f, 1e-6f),
    Unary<&Tan>("Tan", Pi / 4.0f, 1.0f, 1e-6f),
    Unary<&Cosh>("Cosh", 1.0f, 1.543080635f, 1e-6f),
    Unary<&Sinh>("Sinh", 1.0f, 1.175201194f, 1e-6f),
    Unary<&Tanh>("Tanh", 1.0f, 0.761594156f, 1e-6f),
    Unary<&Floor>("Floor", -1.5f, -2.0f),
    Unary<&Floor>("Floor", 2.7f, 2.0f),
    Unary<&Ceil>("Ceil", -1.5f, -1.0f),
    Unary<&Ceil>("Ceil", 2.1f, 3.0f),
    Unary<&Round>("Round", 0.5f, 1.0f),
    Unary<&Round>("Round", 2.5f, 3.0f),
    Unary<&Round>("Round", -0.5f, -1.0f),
    Unary<&Round>("Round", -2.5f, -3.0f),
    Unary<&Round>("Round", -0.3f, 0.0f),
    Unary<&Round>("Round", 0.49999997f, 0.0f),
    Unary<&Round>("Round", 8388607.5f, 8388608.0f),
    // Beyond the range of a 32-bit integer: already integers, kept as they are.
    Unary<&Round>("Round", 1e10f, 1e10f),
    Unary<&Round>("Round", -3e9f, -3e9f),
    Unary<&Round>("Round", -Infinity, -Infinity),
    Unary<&Abs>("Abs", -0.0f, 0.0f),
    Unary<&Abs>("Abs", -3.0f, 3.0f),
    Binary<&Average>("Average", 1.0f, 2.0f, 1.5f),
    Binary<&Average>("Average", 3.0f, -3.0f, 0.0f),
    Binary<&Average>("Average", 3e38f, 3e38f, Infinity),
    Binary<&Max>("Max", -0.0f, 0.0f, -0.0f),
    Binary<&Max>("Max", -1.0f, -5.0f, -1.0f),
    Binary<&Min>("Min", -0.0f, 0.0f, -0.0f),
    Binary<&Min>("Min", 3.0f, 1.0f, 1.0f),
    Binary<&Sum>("Sum", 2.0f, 3.0f, 5.0f),
    Binary<&Difference>("Difference", 2.0f, 3.0f, -1.0f),
    Binary<&Product>("Product", 2.0f, 3.0f, 6.0f),
    Binary<&Power>("Power", 2.0f, 10.0f, 1024.0f),
    Binary<&Power>("Power", -8.0f, 0.5f, NaN),
    Binary<&Division>("Division", 6.0f, 3.0f, 2.0f),
    Binary<&Division>("Division", 1.0f, 0.0f, Infinity),
    Binary<&Division>("Division", -1.0f, 0.0f, -Infinity),
    Binary<&Division>("Division", 0.0f, 0.0f, NaN),
    Binary<&Module>("Module", 3.0f, 4.0f, 5.0f),
    Binary<&Module>("Module", -3.0f, -4.0f, 5.0f),
    Binary<&Module>("Module", 1e20f, 1e20f, Infinity),
    Binary<&Distance>("Distance", 5.0f, 2.0f, 3.0f),
    Binary<&Distance>("Distance", 2.0f, 5.0f, 3.0f),
    Binary<&Equality>("Equality", 0.0f, -0.0f, 1.0f),
    Binary<&Equality>("Equality", 1.0f, 2.0f, 0.0f),
    Binary<&NotEqual>("NotEqual", 0.0f, -0.0f, 0.0f),
    Binary<&NotEqual>("NotEqual", 1.0f, 2.0f, 1.0f),
    Binary<&LowerThan>("LowerThan", 2.0f, 2.0f, 0.0f),
    Binary<&LowerThan>("LowerThan", 1.0f, 2.0f, 1.0f),
    Binary<&LowerThanEqual>("LowerThanEqual", 2.0f, 2.0f, 1.0f),
    Binary<&LowerThanEqual>("LowerThanEqual", 3.0f, 2.0f, 0.0f),
    Binary<&GreaterThan>("GreaterThan", 2.0f, 2.0f, 0.0f),
    Binary<&GreaterThan>("GreaterThan", 3.0f, 2.0f, 1.0f),
    Binary<&GreaterThanEqual>("GreaterThanEqual", 2.0f, 2.0f, 1.0f),
    Binary<&GreaterThanEqual>("GreaterThanEqual", 1.0f, 2.0f, 0.0f),
    Binary<&And>("And", 0.0f, 5.0f, 0.0f),
    Binary<&And>("And", 0.5f, -2.0f, 1.0f),
    Binary<&And>("And", 1.0f, 0.0f, 0.0f),
    Binary<&Or>("Or", 0.0f, 0.0f, 0.0f),
    Binary<&Or>("Or", 0.0f, 1e-30f, 1.0f),
    Binary<&Or>("Or", -1.0f, 0.0f, 1.0f),
    Binary<&X>("X", 3.0f, 4.0f, 3.0f),
    Binary<&Y>("Y", 3.0f, 4.0f, 4.0f),
};

// Runs the table, choosing the comparison per row. Exact rows pin down edge cases: Round takes
// halves away from zero, so 2.5 gives 3 and -2.5 gives -3, while -0.3 must give a positive zero,
// where std::round would give a negative one. Rounding by adding 0.5 and taking the floor would
// fail for 0.49999997, because that float sum is already 1.
TEST(FunctionsLibrary, EvaluatesEveryCaseOfTheTable)
{
    for (const SCase& c : LibraryCases)
    {
        // Names the function and its arguments in a failure, since the checks below are shared by
        // the whole table.
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.x << ", " << c.y << ")");
        const float result = c.evaluate();
        // Has to be tested first: NaN is unequal even to itself, so an equality check could not
        // pass, and NaN in a near comparison fails too.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << result;
        else if (c.tolerance > 0.0f)
            EXPECT_NEAR(c.expected, result, c.tolerance);
        else
        {
            // Infinite results belong here as well. Equal infinities compare equal, while their
            // difference, which a tolerance would need, is NaN.
            EXPECT_EQ(c.expected, result);
            // Equality treats 0 and -0 as the same, so the sign bit is compared separately. Negate
            // of 0 must give -0, and Abs of -0 must give 0.
            EXPECT_EQ(std::signbit(c.expected), std::signbit(result)) << "sign of " << result;
        }
    }
}

TEST(FunctionsLibrary, NormalizeAndDenormalizeAreInverseUnclampedMappings)
{
    // A value and its position in a range, checked in both directions. A min above max is allowed
    // and means a falling range.
    struct SPair
    {
        float value;
        float min;
        float max;
        float norm;
    };
    // A position outside 0 to 1 is kept: 15 in a range from 0 to 10 is 1.5. In the falling range
    // from 1 to -1, 0.25 lies at (0.25 - 1) / (-1 - 1) = 0.375, and 1 + 0.375 * -2 leads back to
    // 0.25.
    const SPair pairs[] = {
        {5.0f, 0.0f, 10.0f, 0.5f},     {15.0f, 0.0f, 10.0f, 1.5f},   {-5.0f, 0.0f, 10.0f, -0.5f},
        {-20.0f, -20.0f, 20.0f, 0.0f}, {0.25f, 1.0f, -1.0f, 0.375f},
    };
    for (const SPair& p : pairs)
    {
        SCOPED_TRACE(testing::Message() << p.value << " in [" << p.min << ", " << p.max << "]");
        EXPECT_FLOAT_EQ(p.norm, Normalize(p.value, p.min, p.max));
        EXPECT_FLOAT_EQ(p.value, Denormalize(p.norm, p.min, p.max));
    }
    // Dividing by the width would mean 3 / 0 here; the result is 5 - 2 = 3 instead. The way back
    // is not checked for this range.
    EXPECT_EQ(3.0f, Normalize(5.0f, 2.0f, 2.0f)) << "an empty range subtracts instead of dividing";
}

TEST(FunctionsLibrary, EachNormExpUndoesTheNormLogOfItsBend)
{
    // A logarithm is paired with the exponential of the same bend. For the first pair,
    // NormExp(0.5) is sqrt(2) - 1, and NormLog of that is ln(sqrt(2)) / ln(2) = 0.5 again.
    const std::pair<float (*)(float), float (*)(float)> pairs[] = {
        {&NormLog, &NormExp}, {&NormLog1, &NormExp1}, {&NormLog2, &NormExp2}, {&NormLog3, &NormExp3}};
    for (const auto& [normLog, normExp] : pairs)
    {
        // Zero must map to zero exactly, while 1 may be off by rounding.
        EXPECT_EQ(0.0f, normLog(0.0f));
        EXPECT_EQ(0.0f, normExp(0.0f));
        EXPECT_NEAR(1.0f, normLog(1.0f), 1e-6f);
        EXPECT_NEAR(1.0f, normExp(1.0f), 1e-6f);
        // Seventeen points with both ends included. Sixteenths are exact in float, so the inputs
        // add no error of their own.
        for (int i = 0; i <= 16; ++i)
        {
            const float x = i / 16.0f;
            // Both orders are tried, with a wider tolerance than a single call gets, because the
            // error of the inner function passes through the outer one.
            EXPECT_NEAR(x, normExp(normLog(x)), 1e-5f);
            EXPECT_NEAR(x, normLog(normExp(x)), 1e-5f);
        }
    }
}

TEST(LibraryFunctionObjects, SharedInstancesStayWhileClonesAreOwnedCopies)
{
    // Kept as a plain pointer: the instance is shared and must not be deleted here, unlike the
    // clone below, which belongs to its caller.
    const IFunction* identity = TFunction<&Identity>::GetInstance();
    EXPECT_EQ(identity, TFunction<&Identity>::GetInstance());
    const std::unique_ptr<IFunction> copy(identity->Clone());
    EXPECT_NE(identity, copy.get());
    EXPECT_STREQ(identity->GetTypeId(), copy->GetTypeId());
    EXPECT_EQ(-7.0f, copy->Evaluate(-7.0f));

    const IBinaryFunction* average = TBinaryFunction<&Average>::GetInstance();
    EXPECT_EQ(average, TBinaryFunction<&Average>::GetInstance());
    const std::unique_ptr<IBinaryFunction> averageCopy(average->Clone());
    EXPECT_NE(average, averageCopy.get());
    // Spelled out instead of compared with the shared object's id, so that a changed id is
    // noticed. Stored objects name their class by its type id.
    EXPECT_STREQ("{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", averageCopy->GetTypeId());
    EXPECT_EQ(1.5f, averageCopy->Evaluate(1.0f, 2.0f));
}

} // namespace
} // namespace Orvex::Math
