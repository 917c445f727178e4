/*
 * Checks the forward and inverse functions that GetResponseCurveFunctions hands out for an integer
 * code. One test evaluates the pairs of codes 0 to 12 at sample points and sets each against its
 * mirrored code; the other ties some codes to named library functions or to the identity. Both
 * fetch their pairs through PairOf and compare functions by address, which works because
 * GetInstance returns the same object for the same function.
 */
#include "Orvex/DataModel/ResponseCurveFunctions.h"

#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include <gtest/gtest.h>

using Orvex::DataModel::GetResponseCurveFunctions;
using Orvex::Math::IFunction;
using Orvex::Math::TFunction;
namespace Library = Orvex::Math::FunctionsLibrary;

namespace {

struct SPair
{
    const IFunction* forward = nullptr;
    const IFunction* inverse = nullptr;
};

SPair PairOf(int code)
{
    // Both pointers start as null, so a lookup that writes nothing shows up as null in the checks.
    SPair pair;
    GetResponseCurveFunctions(code, pair.forward, pair.inverse);
    return pair;
}

const IFunction* Identity()
{
    return TFunction<&Library::Identity>::GetInstance();
}

} // namespace

TEST(ResponseCurveFunctionsTests, InverseUndoesForwardOnTheUnitRange)
{
    // Where the forward curve bends the middle away from 0.5 (the logarithms
    // lift it, the exponentials lower it), shown by its value at 0.5.
    const struct
    {
        int code;
        const char* name;
        int bend; // sign of forward(0.5) - 0.5
    } curves[] = {
        {0, "Log3", 1},   {1, "Log2", 1},   {2, "Log1", 1},   {3, "Log0", 0},    {4, "Square Root", 1},
        {5, "Log", 1},    {6, "Linear", 0}, {7, "Exp", -1},   {8, "Square", -1}, {9, "Exp0", 0},
        {10, "Exp1", -1}, {11, "Exp2", -1}, {12, "Exp3", -1},
    };
    for (const auto& curve : curves)
    {
        const SPair pair = PairOf(curve.code);
        ASSERT_NE(pair.forward, nullptr) << curve.name;
        ASSERT_NE(pair.inverse, nullptr) << curve.name;
        for (float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
            EXPECT_NEAR(pair.inverse->Evaluate(pair.forward->Evaluate(x)), x, 1e-5f) << curve.name << " at " << x;
        EXPECT_NEAR(pair.forward->Evaluate(0.0f), 0.0f, 1e-6f) << curve.name;
        EXPECT_NEAR(pair.forward->Evaluate(1.0f), 1.0f, 1e-6f) << curve.name;
        const float middle = pair.forward->Evaluate(0.5f) - 0.5f;
        // The two comparisons give a sign with a dead band: 0.2 yields 1 - 0 = 1, -0.2 yields 0 -
        // 1 = -1, and a rounding error of 1e-7 yields 0.
        EXPECT_EQ((middle > 1e-6f) - (middle < -1e-6f), curve.bend) << curve.name;

        // Code 12 - c runs the same pair the other way round.
        const SPair mirrored = PairOf(12 - curve.code);
        // Code 4 mirrors to 8, while code 6 mirrors to itself, so its forward and inverse must be
        // one object.
        EXPECT_EQ(mirrored.forward, pair.inverse) << curve.name;
        EXPECT_EQ(mirrored.inverse, pair.forward) << curve.name;
    }
}

TEST(ResponseCurveFunctionsTests, NamedPairsAndTheIdentityForOtherCodes)
{
    EXPECT_EQ(PairOf(4).forward, TFunction<&Library::SquareRoot>::GetInstance());
    EXPECT_EQ(PairOf(4).inverse, TFunction<&Library::Square>::GetInstance());
    EXPECT_EQ(PairOf(0).forward, TFunction<&Library::NormLog3>::GetInstance());
    EXPECT_EQ(PairOf(7).forward, TFunction<&Library::NormExp>::GetInstance());
    // The last code is the lowest 32-bit int, written as a subtraction because 2147483648 does not
    // fit an int.
    for (int code : {3, 6, 9, -1, 13, 1000, -2147483647 - 1})
    {
        EXPECT_EQ(PairOf(code).forward, Identity()) << code;
        EXPECT_EQ(PairOf(code).inverse, Identity()) << code;
    }
}
