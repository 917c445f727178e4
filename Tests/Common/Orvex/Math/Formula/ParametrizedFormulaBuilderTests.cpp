/*
 * Checks formulas whose unknown names are left open: they are built from text, their names are
 * listed, values and curves are put in, and the resulting function is evaluated. Three small
 * helpers wrap the builder calls in owning pointers, one each for constants, curves and surfaces.
 * NamesOf and ExpectNames compare the tables of parameters, curves and surfaces with the names
 * expected. The remaining tests cover long chains, texts that cannot be built, the cost of failing
 * deep inside nested calls, and a round trip through XML. Values are set on the formula object,
 * and the function obtained from it shows them at its next evaluation.
 */
#include "Orvex/Core/Containers/ConstValueIterator.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using CConstantFormula = std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>>;
using CCurveFormula = std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>>;
using CSurfaceFormula = std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>>;
using CNames = std::vector<std::string>;

// The raw pointer is owned from here on. A failed build arrives as null, which the tests compare
// with nullptr.
CConstantFormula ConstantFormula(const char* text)
{
    return CConstantFormula(CreateParametrizedConstantFromFormula(text));
}

CCurveFormula CurveFormula(const char* text, const char* variable)
{
    return CCurveFormula(CreateParametrizedFunctionFromFormula(text, variable));
}

CSurfaceFormula SurfaceFormula(const char* text, const char* first, const char* second)
{
    return CSurfaceFormula(CreateParametrizedBinaryFunctionFromFormula(text, first, second));
}

// The names an iterator lists, sorted: their order is the table's own.
CNames NamesOf(Containers::IConstValueIterator<const char*>* names)
{
    // Takes over the iterator and deletes it on return, so it must not be used again by the
    // caller. The names are copied into strings before that. Duplicates are kept, so a name listed
    // twice would make the comparison fail.
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(names);
    CNames result;
    for (iterator->Begin(); !iterator->IsEnd(); iterator->Next())
        result.push_back(iterator->GetValue());
    std::sort(result.begin(), result.end());
    return result;
}

// Compares all three tables each time, the empty ones too, so a name filed in a second table by
// mistake is noticed.
template <class T>
void ExpectNames(const Math::TIParametrizedFunction<T>& formula, const CNames& params, const CNames& curves,
                 const CNames& surfaces, const char* text)
{
    EXPECT_EQ(params, NamesOf(formula.GetParamNames())) << text;
    EXPECT_EQ(curves, NamesOf(formula.GetCurveNames())) << text;
    EXPECT_EQ(surfaces, NamesOf(formula.GetSurfaceNames())) << text;
}

struct SNamesCase
{
    const char* text;
    CNames params;
    CNames curves;
    CNames surfaces;
};

TEST(ParametrizedFormulaBuilder, FilesEveryNameTheLanguageDoesNotDefine)
{
    // How a name is used decides its table: alone it is a parameter, with one argument a curve,
    // with two a surface. A library name counts as known only with its own number of arguments, so
    // "min(a)" files a curve "min" and "sin(a, b)" a surface "sin". Without parentheses "abs" is a
    // parameter like any other name.
    const SNamesCase constantCases[] = {
        {"pi * 2", {}, {}, {}},
        {"a + b", {"a", "b"}, {}, {}},
        {"x + 1", {"x"}, {}, {}},
        {"a * a", {"a"}, {}, {}},
        {"sin(a)", {"a"}, {}, {}},
        {"sine(a)", {"a"}, {"sine"}, {}},
        {"min(a, b)", {"a", "b"}, {}, {}},
        {"min(a)", {"a"}, {"min"}, {}},
        {"sin(a, b)", {"a", "b"}, {}, {"sin"}},
        {"blend(a, b)", {"a", "b"}, {}, {"blend"}},
        {"a + a(1) + a(1, 2)", {"a"}, {"a"}, {"a"}},
        {"abs + 1", {"abs"}, {}, {}},
    };
    for (const SNamesCase& c : constantCases)
    {
        const CConstantFormula formula = ConstantFormula(c.text);
        ASSERT_NE(nullptr, formula) << c.text;
        ExpectNames(*formula, c.params, c.curves, c.surfaces, c.text);
    }

    // The variable is not listed among the parameters. In the next formula the variable is "t",
    // and there "x" becomes a parameter.
    const CCurveFormula curve = CurveFormula("x * k + f(x)", "x");
    ASSERT_NE(nullptr, curve);
    ExpectNames(*curve, {"k"}, {"f"}, {}, "x * k + f(x)");
    const CCurveFormula otherVariable = CurveFormula("x + t", "t");
    ASSERT_NE(nullptr, otherVariable);
    ExpectNames(*otherVariable, {"x"}, {}, {}, "x + t");
    // Without a variable "x" is a parameter, while "pi" stays a constant of the language.
    const CCurveFormula noVariable = CurveFormula("x + pi", nullptr);
    ASSERT_NE(nullptr, noVariable);
    ExpectNames(*noVariable, {"x"}, {}, {}, "x + pi");
    const CSurfaceFormula surface = SurfaceFormula("x * y + z", "x", "y");
    ASSERT_NE(nullptr, surface);
    ExpectNames(*surface, {"z"}, {}, {}, "x * y + z");
}

TEST(ParametrizedFormulaBuilder, EvaluatesThroughItsPlaceholders)
{
    const CConstantFormula square = ConstantFormula("a * a");
    ASSERT_NE(nullptr, square);
    EXPECT_TRUE(square->SetParamValue("a", 3.0f));
    // One call sets both occurrences of "a": 3 * 3 = 9.
    EXPECT_FLOAT_EQ(9.0f, square->GetFunction()->GetValue());

    // Before anything is set or bound: parameters are 0, curves pass their
    // argument through, surfaces average their two.
    EXPECT_FLOAT_EQ(1.0f, ConstantFormula("a + 1")->GetFunction()->GetValue());
    // The formula is a temporary that lives to the end of the statement, so its function is still
    // there when GetValue runs.
    EXPECT_FLOAT_EQ(3.0f, ConstantFormula("f(3)")->GetFunction()->GetValue());
    EXPECT_FLOAT_EQ(1.5f, ConstantFormula("g(1, 2)")->GetFunction()->GetValue());
    // Taking the fraction of pi away leaves 3, up to float rounding.
    EXPECT_FLOAT_EQ(3.0f, ConstantFormula("pi")->GetFunction()->GetValue() - 0.14159274f);

    // The curve "f" has a placeholder per occurrence: binding reaches both.
    const CConstantFormula nested = ConstantFormula("f(f(1))");
    ASSERT_NE(nullptr, nested);
    const std::unique_ptr<Math::IFunction> doubled(CreateFunctionFromFormula("2 * x + 1", "x"));
    EXPECT_TRUE(nested->BindCurve("f", *doubled));
    // The inner call gives 2 * 1 + 1 = 3 and the outer one 2 * 3 + 1 = 7. If only one placeholder
    // were bound, the result would be 3.
    EXPECT_FLOAT_EQ(7.0f, nested->GetFunction()->GetValue());

    // One name in two tables: each is reached on its own.
    const CConstantFormula both = ConstantFormula("a + a(1)");
    ASSERT_NE(nullptr, both);
    EXPECT_TRUE(both->SetParamValue("a", 2.0f));
    // The curve "a" is still unbound and passes 1 through, so this is 2 + 1. Once it is bound the
    // call gives 3 and the sum is 5.
    EXPECT_FLOAT_EQ(3.0f, both->GetFunction()->GetValue());
    EXPECT_TRUE(both->BindCurve("a", *doubled));
    EXPECT_FLOAT_EQ(5.0f, both->GetFunction()->GetValue());

    const CCurveFormula curve = CurveFormula("x * k", "x");
    ASSERT_NE(nullptr, curve);
    EXPECT_TRUE(curve->SetParamValue("k", 2.0f));
    EXPECT_FLOAT_EQ(6.0f, curve->GetFunction()->Evaluate(3.0f));

    const CSurfaceFormula surface = SurfaceFormula("x * y + z + blend(x, y)", "x", "y");
    ASSERT_NE(nullptr, surface);
    EXPECT_TRUE(surface->SetParamValue("z", 1.0f));
    // The unbound "blend" adds the average of 2 and 3, which makes 6 + 1 + 2.5 = 9.5.
    EXPECT_FLOAT_EQ(2.0f * 3.0f + 1.0f + 2.5f, surface->GetFunction()->Evaluate(2.0f, 3.0f));
    const CSurfaceFormula sameNames = SurfaceFormula("x - y", "v", "v");
    ASSERT_NE(nullptr, sameNames);
    ExpectNames(*sameNames, {"x", "y"}, {}, {}, "x - y");
    // With one name for both variables the first argument counts: 2 * 2 = 4, where the second
    // would give 18.
    EXPECT_FLOAT_EQ(4.0f, SurfaceFormula("v * 2", "v", "v")->GetFunction()->Evaluate(2.0f, 9.0f));
}

// A chain of operators files each of its names once per occurrence, however
// long it is.
TEST(ParametrizedFormulaBuilder, BuildsLongChainsOfNames)
{
    // The loop appends 150 times "b" and 150 times "f(a)" to the leading "a".
    std::string text = "a";
    for (int i = 0; i < 300; ++i)
        text += i % 2 == 0 ? " + b" : " + f(a)";
    const CCurveFormula formula = CurveFormula(text.c_str(), "x");
    ASSERT_NE(nullptr, formula);
    // Each name is listed once, although "a" occurs 151 times in the text.
    ExpectNames(*formula, {"a", "b"}, {"f"}, {}, "a + b + f(a) ...");
    EXPECT_TRUE(formula->SetParamValue("a", 1.0f));
    EXPECT_TRUE(formula->SetParamValue("b", 2.0f));
    // "f" is unbound and returns its argument 1, so the sum is 1 + 300 + 150 = 451. The formula
    // does not use "x", so the argument of Evaluate has no effect.
    EXPECT_FLOAT_EQ(1.0f + 150 * 2.0f + 150 * 1.0f, formula->GetFunction()->Evaluate(0.0f));
}

TEST(ParametrizedFormulaBuilder, FailsOnWhatCannotBeBuilt)
{
    // Several of these parse and fail only in building: a call with no argument or with three fits
    // neither a curve nor a surface, and "%", a text or a date cannot be built as an argument. One
    // such argument fails the whole formula.
    const char* const texts[] = {
        "f()", "f(1, 2, 3)", "1 +", "", "f(7 % 2)", "g(1, 'text')", "sin(#2012#)", "min(1, 2 % 3)",
    };
    for (const char* text : texts)
    {
        EXPECT_EQ(nullptr, ConstantFormula(text)) << text;
        EXPECT_EQ(nullptr, CurveFormula(text, "x")) << text;
        EXPECT_EQ(nullptr, SurfaceFormula(text, "x", "y")) << text;
    }
    EXPECT_EQ(nullptr, ConstantFormula(nullptr));
    EXPECT_EQ(nullptr, CurveFormula(nullptr, "x"));
    EXPECT_EQ(nullptr, SurfaceFormula(nullptr, "x", "y"));
}

// A library call whose argument fails is not tried again as a curve or a
// surface: around 30 nested calls that would build the innermost node 2^30
// times.
TEST(ParametrizedFormulaBuilder, FailsAtOnceInsideNestedLibraryCalls)
{
    std::string unary;
    std::string binary;
    for (int i = 0; i < 30; ++i)
    {
        unary += "sin(";
        binary += "min(1, ";
    }
    // The failing node sits at the very centre, so its failure has to pass up through all 30
    // calls.
    unary += "7 % 2";
    binary += "7 % 2";
    for (int i = 0; i < 30; ++i)
    {
        unary += ")";
        binary += ")";
    }

    // The steady clock is not moved by changes to the system time. The limit covers both builds
    // together.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(nullptr, ConstantFormula(unary.c_str()));
    EXPECT_EQ(nullptr, CurveFormula(binary.c_str(), "x"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // The same nesting builds when its innermost node does.
    const std::string working = unary.replace(unary.find("7 % 2"), 5, "a");
    // The replacement above changed the failing text itself, so this part has to come after the
    // timed builds.
    const CConstantFormula formula = ConstantFormula(working.c_str());
    ASSERT_NE(nullptr, formula);
    ExpectNames(*formula, {"a"}, {}, {}, working.c_str());
}

// The objects of a formula are plain function objects: they are written and
// read back by type identifier like any other, as they stand when written.
TEST(ParametrizedFormulaBuilder, BuiltFunctionsRoundTripThroughXml)
{
    // Mixes library calls, operators, a parameter and two placeholders. "shape" gets bound below,
    // while "blend" stays unbound, so its default has to survive the trip as well. Since unary
    // minus binds tighter than "^", the middle term is (-x) ^ 2.
    const CCurveFormula curve = CurveFormula("max(x, k) * shape(x) - -x ^ 2 + blend(x, pi)", "x");
    ASSERT_NE(nullptr, curve);
    ASSERT_TRUE(curve->SetParamValue("k", 0.25f));
    const std::unique_ptr<Math::IFunction> shape(CreateFunctionFromFormula("sqrt(x) + 1", "x"));
    ASSERT_TRUE(curve->BindCurve("shape", *shape));
    const std::unique_ptr<Math::IConstant> constant(CreateConstantFromFormula("2 * pi + (1 < 2) - abs(-3)"));
    ASSERT_NE(nullptr, constant);

    Serialization::CXmlDataObject written("Formulas", 0);
    ASSERT_TRUE(Math::WriteFunctionMember(written, "curve", curve->GetFunction()));
    ASSERT_TRUE(Math::WriteFunctionMember(written, "constant", constant.get()));
    char* text = nullptr;
    // The caller receives an array to free with delete[], so the text is copied into a string
    // first.
    ASSERT_TRUE(written.SaveString(text));
    const std::string xml = text;
    delete[] text;

    Serialization::CXmlDataObject read("Formulas", 0);
    ASSERT_TRUE(read.LoadStream(xml.c_str(), static_cast<int>(xml.size())));
    const std::unique_ptr<Math::IFunction> curveRead(Math::ReadFunctionMember<Math::IFunction>(read, "curve"));
    const std::unique_ptr<Math::IConstant> constantRead(Math::ReadFunctionMember<Math::IConstant>(read, "constant"));
    ASSERT_NE(nullptr, curveRead);
    ASSERT_NE(nullptr, constantRead);
    EXPECT_FLOAT_EQ(constant->GetValue(), constantRead->GetValue());
    // With "k" at 0.25, x = 0 makes "max" choose "k" and the other values make it choose x, so
    // both outcomes are compared.
    for (const float x : {0.0f, 0.5f, 2.0f, 9.0f})
        EXPECT_FLOAT_EQ(curve->GetFunction()->Evaluate(x), curveRead->Evaluate(x)) << x;

    // The copy read keeps the value of the moment; the formula goes on.
    ASSERT_TRUE(curve->SetParamValue("k", 100.0f));
    // At x = 2 the formula now takes max(2, 100) = 100, while the copy still takes max(2, 0.25) =
    // 2.
    EXPECT_NE(curve->GetFunction()->Evaluate(2.0f), curveRead->Evaluate(2.0f));
}

} // namespace
} // namespace Orvex::SkinEngine
