/*
 * Turns a response-curve code into a forward and an inverse function by indexing a constant table
 * of accessors and calling the two of the chosen row. Nothing is built when the table is set up,
 * and a code outside the table takes the linear row.
 */
#include "Orvex/DataModel/ResponseCurveFunctions.h"

#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::DataModel {

namespace {

namespace Library = Math::FunctionsLibrary;
using Math::IFunction;
using Math::TFunction;

/// The accessors of the shared functions: the objects themselves are built on
/// first use, so the table holds the way to reach them.
struct SCurve
{
    const IFunction* (*forward)();
    const IFunction* (*inverse)();
};

// The row number is the curve code, so the order of the rows must not change. Row 12 - c holds the
// pair of row c exchanged: row 1 is NormLog2 / NormExp2 and row 11 is NormExp2 / NormLog2. Rows 3,
// 6 and 9 are their own inverses.
const SCurve Curves[] = {
    {&TFunction<&Library::NormLog3>::GetInstance, &TFunction<&Library::NormExp3>::GetInstance},
    {&TFunction<&Library::NormLog2>::GetInstance, &TFunction<&Library::NormExp2>::GetInstance},
    {&TFunction<&Library::NormLog1>::GetInstance, &TFunction<&Library::NormExp1>::GetInstance},
    {&TFunction<&Library::Identity>::GetInstance, &TFunction<&Library::Identity>::GetInstance},
    {&TFunction<&Library::SquareRoot>::GetInstance, &TFunction<&Library::Square>::GetInstance},
    {&TFunction<&Library::NormLog>::GetInstance, &TFunction<&Library::NormExp>::GetInstance},
    {&TFunction<&Library::Identity>::GetInstance, &TFunction<&Library::Identity>::GetInstance},
    {&TFunction<&Library::NormExp>::GetInstance, &TFunction<&Library::NormLog>::GetInstance},
    {&TFunction<&Library::Square>::GetInstance, &TFunction<&Library::SquareRoot>::GetInstance},
    {&TFunction<&Library::Identity>::GetInstance, &TFunction<&Library::Identity>::GetInstance},
    {&TFunction<&Library::NormExp1>::GetInstance, &TFunction<&Library::NormLog1>::GetInstance},
    {&TFunction<&Library::NormExp2>::GetInstance, &TFunction<&Library::NormLog2>::GetInstance},
    {&TFunction<&Library::NormExp3>::GetInstance, &TFunction<&Library::NormLog3>::GetInstance},
};

constexpr int CurveCount = static_cast<int>(sizeof(Curves) / sizeof(Curves[0]));
constexpr int LinearCode = 6;

} // namespace

void GetResponseCurveFunctions(int code, const IFunction*& forward, const IFunction*& inverse)
{
    // Both bounds are tested before the table is indexed: with 13 rows, 12 is the last code used
    // as it is, while -1 and 13 both become 6.
    const SCurve& curve = Curves[code >= 0 && code < CurveCount ? code : LinearCode];
    forward = curve.forward();
    inverse = curve.inverse();
}

} // namespace Orvex::DataModel
