/*
 * Checks functions built from a formula whose parameters, curves and surfaces have names and get
 * their values later. A test asks the parametrized function for a placeholder per occurrence of a
 * name, joins the placeholders with other nodes into a tree and hands that tree over; from then
 * on, setting or binding a name changes what the tree evaluates to. TNodes supplies the nodes for
 * the three result types: constants, functions of one variable and functions of two. TFormula
 * wraps the build and, when finished, gives out just the interface. Ownership is followed through
 * the number of live CTestLine objects.
 */
#include "TestLine.h"

#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Math/BinaryLibraryFunction.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/FunctionMember.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvex::Math {
namespace {

using Testing::CTestLine;
using CNames = Containers::IConstValueIterator<const char*>;

// The parametrized function is no function object of its own: only its tree is.
static_assert(!std::is_base_of_v<Serialization::ITypeSerializable, TParametrizedFunction<IConstant>>);
// The object deletes its tree, so a copy holding the same tree would have it deleted twice.
static_assert(!std::is_copy_constructible_v<TParametrizedFunction<IFunction>>);

// Returns a clone because the nodes it goes into own their combining function and would otherwise
// delete the shared instance. The caller takes ownership.
IBinaryFunction* NewSum()
{
    return TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance()->Clone();
}

// A clone owned by the caller, as for the sum.
IBinaryFunction* NewProduct()
{
    return TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()->Clone();
}

/// The nodes the parametrized builders make for a formula of result type T.
template <class T>
struct TNodes;

// Nodes for formulas without variables, which have a value without being given an argument. The
// nodes made here take over what is passed to them, so a tree is deleted through its root.
template <>
struct TNodes<IConstant>
{
    static IConstant* Number(float value) { return new CConstant(value); }
    // The function is taken over as well, although it is passed as a pointer to const; deleting
    // through such a pointer is allowed.
    static IConstant* Apply(const IFunction* function, IConstant* argument)
    {
        return new CConstantComposition(function, argument, 1);
    }
    static IConstant* Combine(IConstant* first, IConstant* second, const IBinaryFunction* combine)
    {
        return new CConstantsCombination(first, second, combine, 1);
    }
};

// Nodes for formulas in one variable, with the variable itself as a clone of the identity.
template <>
struct TNodes<IFunction>
{
    static IFunction* Number(float value) { return new CConstantFunction(value); }
    static IFunction* Variable() { return TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone(); }
    // Slot 0 is applied first, so it must hold the argument. With the slots swapped, f(g(x)) would
    // turn into g(f(x)).
    static IFunction* Apply(const IFunction* function, IFunction* argument)
    {
        CFunctionsComposition* const composition = new CFunctionsComposition(2, 1);
        composition->SetFunction(0, argument);
        composition->SetFunction(1, function);
        return composition;
    }
    static IFunction* Combine(IFunction* first, IFunction* second, const IBinaryFunction* combine)
    {
        return new CFunctionsCombination(first, second, combine, 1);
    }
};

// Nodes for formulas in two variables. X and Y are leaves that pick one of the two arguments, so
// an occurrence can also use them in reverse order.
template <>
struct TNodes<IBinaryFunction>
{
    static IBinaryFunction* Number(float value) { return new CConstantBinaryFunction(value); }
    static IBinaryFunction* X() { return TBinaryFunction<&FunctionsLibrary::X>::GetInstance()->Clone(); }
    static IBinaryFunction* Y() { return TBinaryFunction<&FunctionsLibrary::Y>::GetInstance()->Clone(); }
    // One node is enough here, since this composition takes the inner and the outer function
    // directly and needs no slots.
    static IBinaryFunction* Apply(const IFunction* function, IBinaryFunction* argument)
    {
        return new CBinaryFunctionComposition(function, argument, 1);
    }
    static IBinaryFunction* Combine(IBinaryFunction* first, IBinaryFunction* second, const IBinaryFunction* combine)
    {
        return new CBinaryFunctionsCombination(first, second, combine, 1);
    }
};

/// Builds a formula tree into a parametrized function the way the parametrized
/// formula builders do: every name asks the target for a placeholder and puts it
/// into the tree.
template <class T>
class TFormula
{
public:
    using CNodes = TNodes<T>;

    TFormula() : m_Target(new TParametrizedFunction<T>()) {}

    // Called once per occurrence of a name, not once per name. The result belongs in the tree,
    // whose nodes delete it. Like Curve and Surface, it needs the target and so must not be called
    // after Finish.
    T* Param(const char* name) { return m_Target->AddParamPlaceholder(name); }
    // The placeholder becomes the function of the node, applied to the argument's subtree, so
    // binding the name later changes the function and leaves the argument alone.
    T* Curve(const char* name, T* argument) { return CNodes::Apply(m_Target->AddCurvePlaceholder(name), argument); }
    // The placeholder takes the role of the combining function, with first and second as its
    // arguments in that order.
    T* Surface(const char* name, T* first, T* second)
    {
        return CNodes::Combine(first, second, m_Target->AddSurfacePlaceholder(name));
    }
    // Static, because an operator has no name and needs nothing from the target.
    static T* Plus(T* first, T* second) { return CNodes::Combine(first, second, NewSum()); }
    static T* Times(T* first, T* second) { return CNodes::Combine(first, second, NewProduct()); }

    /// Completes the build and hands the object over as its users see it.
    std::unique_ptr<TIParametrizedFunction<T>> Finish(T* tree)
    {
        // The tree is set before the move, since the target is null afterwards. Calls nested in
        // the argument of Finish are still fine: they are evaluated before its body runs.
        m_Target->SetFunction(tree);
        return std::move(m_Target);
    }

private:
    // Holds the function during the build and is null once Finish has returned.
    std::unique_ptr<TParametrizedFunction<T>> m_Target;
};

using CConstantFormula = TFormula<IConstant>;

/// The names an iterator lists, in its order; the iterator is deleted.
std::vector<std::string> ListNames(CNames* names)
{
    // Takes ownership first, so the iterator is released on every way out, an exception while
    // listing included.
    std::unique_ptr<CNames> owned(names);
    std::vector<std::string> listed;
    // Begin is required: a new iterator stands at the end, and the loop would list nothing without
    // it.
    for (owned->Begin(); !owned->IsEnd(); owned->Next())
        listed.emplace_back(owned->GetValue());
    return listed;
}

using CList = std::vector<std::string>;

TEST(ParametrizedFunction, SettingAParameterReachesEveryOccurrence)
{
    // "a * a"
    CConstantFormula formula;
    // Two calls give two nodes under one name, which is why the name is listed once below.
    const auto function = formula.Finish(CConstantFormula::Times(formula.Param("a"), formula.Param("a")));
    EXPECT_EQ(CList{"a"}, ListNames(function->GetParamNames()));
    // The tree can be evaluated before a value is set: 0 * 0.
    EXPECT_FLOAT_EQ(0.0f, function->GetFunction()->GetValue());

    EXPECT_TRUE(function->SetParamValue("a", 3.0f));
    // 3 * 3 = 9; if one occurrence were missed, the product would be 0.
    EXPECT_FLOAT_EQ(9.0f, function->GetFunction()->GetValue());
    EXPECT_TRUE(function->SetParamValue("a", -2.0f)) << "names may be set any number of times";
    EXPECT_FLOAT_EQ(4.0f, function->GetFunction()->GetValue());
}

TEST(ParametrizedFunction, NamesNeverSetOrBoundKeepTheirDefaults)
{
    CConstantFormula param;
    const auto aPlusOne = param.Finish(CConstantFormula::Plus(param.Param("a"), TNodes<IConstant>::Number(1.0f)));
    EXPECT_FLOAT_EQ(1.0f, aPlusOne->GetFunction()->GetValue()) << "a parameter is 0";

    CConstantFormula curve;
    // The curve is applied to the constant 3, so the unbound placeholder has to act like the
    // identity.
    const auto fOfThree = curve.Finish(curve.Curve("f", TNodes<IConstant>::Number(3.0f)));
    EXPECT_FLOAT_EQ(3.0f, fOfThree->GetFunction()->GetValue()) << "a curve passes its argument through";

    CConstantFormula surface;
    const auto gOfOneTwo =
        surface.Finish(surface.Surface("g", TNodes<IConstant>::Number(1.0f), TNodes<IConstant>::Number(2.0f)));
    EXPECT_FLOAT_EQ(1.5f, gOfOneTwo->GetFunction()->GetValue()) << "a surface averages its arguments";
}

TEST(ParametrizedFunction, EachOperationLooksOnlyIntoItsOwnTable)
{
    // "a + a(1) + c(2) + s(3, 5)": "a" is a parameter and a curve at once.
    using CNodes = TNodes<IConstant>;
    CConstantFormula formula;
    IConstant* const tree = CConstantFormula::Plus(
        CConstantFormula::Plus(formula.Param("a"), formula.Curve("a", CNodes::Number(1.0f))),
        CConstantFormula::Plus(formula.Curve("c", CNodes::Number(2.0f)),
                               formula.Surface("s", CNodes::Number(3.0f), CNodes::Number(5.0f))));
    const auto function = formula.Finish(tree);
    // Taken once and used to the end of the test: setting and binding change the placeholders
    // inside the tree and do not replace its root.
    const IConstant& value = *function->GetFunction();
    EXPECT_EQ(CList{"a"}, ListNames(function->GetParamNames()));
    // Sorted, so the test does not depend on the order in which the names are listed.
    CList curves = ListNames(function->GetCurveNames());
    std::sort(curves.begin(), curves.end());
    EXPECT_EQ((CList{"a", "c"}), curves);
    EXPECT_EQ(CList{"s"}, ListNames(function->GetSurfaceNames()));
    // The parameter gives 0, the two curves pass on 1 and 2, and the surface averages 3 and 5 to
    // 4, which makes 7.
    EXPECT_FLOAT_EQ(0.0f + 1.0f + 2.0f + 4.0f, value.GetValue());

    // Tries null, an unknown name, names that belong to a curve or a surface, the empty name and
    // one differing in case. The cast gives the null the same type as the strings, without which
    // the list's element type could not be deduced.
    for (const char* notAParam : {static_cast<const char*>(nullptr), "b", "c", "s", "", "A"})
        EXPECT_FALSE(function->SetParamValue(notAParam, 100.0f)) << (notAParam != nullptr ? notAParam : "null");
    EXPECT_FLOAT_EQ(7.0f, value.GetValue());

    EXPECT_TRUE(function->SetParamValue("a", 2.0f));
    EXPECT_FLOAT_EQ(2.0f + 1.0f + 2.0f + 4.0f, value.GetValue()) << "the curve \"a\" is untouched";

    // Counted before the line is created, so the check after the loop allows for the line and
    // nothing else.
    const int alive = CTestLine::GetAlive();
    const CTestLine tenTimes(10.0f, 0.0f);
    for (const char* notACurve : {static_cast<const char*>(nullptr), "b", "s"})
        EXPECT_FALSE(function->BindCurve(notACurve, tenTimes)) << (notACurve != nullptr ? notACurve : "null");
    EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "a name without curve clones nothing";
    EXPECT_TRUE(function->BindCurve("a", tenTimes));
    // The curve now gives 10 * 1 in place of 1, which raises the total from 9 to 18.
    EXPECT_FLOAT_EQ(2.0f + 10.0f + 2.0f + 4.0f, value.GetValue()) << "the parameter \"a\" is untouched";

    const IBinaryFunction& product = *TBinaryFunction<&FunctionsLibrary::Product>::GetInstance();
    for (const char* notASurface : {static_cast<const char*>(nullptr), "a", "c"})
        EXPECT_FALSE(function->BindSurface(notASurface, product)) << (notASurface != nullptr ? notASurface : "null");
    EXPECT_FLOAT_EQ(18.0f, value.GetValue());
    EXPECT_TRUE(function->BindSurface("s", product));
    // The surface now gives 3 * 5 = 15 in place of the average 4, so the total goes from 18 to 29.
    EXPECT_FLOAT_EQ(2.0f + 10.0f + 2.0f + 15.0f, value.GetValue());
}

TEST(ParametrizedFunction, OccurrencesOfACurveShareOneCloneOwnedOnce)
{
    // "f(1) + f(2)"
    using CNodes = TNodes<IConstant>;
    const int alive = CTestLine::GetAlive();
    const CTestLine twice(2.0f, 0.0f);
    {
        CConstantFormula formula;
        const auto function = formula.Finish(CConstantFormula::Plus(formula.Curve("f", CNodes::Number(1.0f)),
                                                                    formula.Curve("f", CNodes::Number(2.0f))));
        EXPECT_EQ(CList{"f"}, ListNames(function->GetCurveNames()));

        EXPECT_TRUE(function->BindCurve("f", twice));
        // The caller's line and the clone. One clone per occurrence would make it three.
        EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "one clone for both occurrences";
        EXPECT_FLOAT_EQ(2.0f + 4.0f, function->GetFunction()->GetValue());

        // Rebinding deletes the first clone; evaluating afterwards would touch it
        // (and the sanitizer would say so) if an occurrence still pointed to it.
        EXPECT_TRUE(function->BindCurve("f", CTestLine(0.0f, 5.0f)));
        // The same total as before: the new clone took the place of the old one.
        EXPECT_EQ(alive + 2, CTestLine::GetAlive());
        EXPECT_FLOAT_EQ(5.0f + 5.0f, function->GetFunction()->GetValue());
    }
    EXPECT_EQ(alive + 1, CTestLine::GetAlive()) << "the clone went with the tree, once";
    EXPECT_FLOAT_EQ(6.0f, twice.Evaluate(3.0f)) << "the caller's curve is untouched";
}

TEST(ParametrizedFunction, NameIteratorsStartAtTheEndAndListEachNameOnce)
{
    // "pi * 2": no names at all.
    CConstantFormula constant;
    const auto withoutNames = constant.Finish(
        CConstantFormula::Times(TNodes<IConstant>::Number(3.14159274f), TNodes<IConstant>::Number(2.0f)));
    // The three iterators are created together, and the loop body takes ownership of one per pass.
    for (CNames* names :
         {withoutNames->GetParamNames(), withoutNames->GetCurveNames(), withoutNames->GetSurfaceNames()})
    {
        const std::unique_ptr<CNames> owned(names);
        // A formula without names still yields an iterator, so a caller needs no null check for
        // that case.
        ASSERT_NE(nullptr, owned);
        EXPECT_TRUE(owned->IsEnd());
        owned->Begin();
        EXPECT_TRUE(owned->IsEnd());
        EXPECT_EQ(nullptr, owned->GetValue()) << "nothing is read past the end";
    }

    // "p0 + p1 + ... + p249 + p0"
    CConstantFormula formula;
    IConstant* tree = formula.Param("p0");
    // The name is a temporary string that is gone after the statement, so the function must keep a
    // copy of the text, not the pointer.
    for (int i = 1; i < 250; ++i)
        tree = CConstantFormula::Plus(tree, formula.Param(("p" + std::to_string(i)).c_str()));
    // A repeat of the first name: it must reach a second node, yet appear once in the list.
    tree = CConstantFormula::Plus(tree, formula.Param("p0"));
    const auto function = formula.Finish(tree);

    const std::unique_ptr<CNames> names(function->GetParamNames());
    EXPECT_TRUE(names->IsEnd()) << "a new iterator stands at the end";
    names->Begin();
    ASSERT_FALSE(names->IsEnd());
    names->End();
    EXPECT_TRUE(names->IsEnd());
    // A step past the end must not wrap around or leave the end state.
    names->Next();
    EXPECT_TRUE(names->IsEnd()) << "Next at the end stays there";

    CList listed = ListNames(function->GetParamNames());
    std::sort(listed.begin(), listed.end());
    CList expected;
    for (int i = 0; i < 250; ++i)
        expected.push_back("p" + std::to_string(i));
    // Text order differs from the counting order of the loop, "p10" coming before "p2", so both
    // lists are sorted the same way before they are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed);

    EXPECT_TRUE(function->SetParamValue("p0", 1.0f));
    EXPECT_TRUE(function->SetParamValue("p249", 10.0f));
    // The first name occurs twice and gives 1 + 1, the last one gives 10, and the others are still
    // 0.
    EXPECT_FLOAT_EQ(12.0f, function->GetFunction()->GetValue());
}

// A refused name yields null and leaves no trace in the three tables, as the empty listings below
// show.
TEST(ParametrizedFunction, PlaceholdersNeedANonEmptyName)
{
    TParametrizedFunction<IConstant> function;
    EXPECT_EQ(nullptr, function.AddParamPlaceholder(nullptr));
    EXPECT_EQ(nullptr, function.AddParamPlaceholder(""));
    EXPECT_EQ(nullptr, function.AddCurvePlaceholder(""));
    EXPECT_EQ(nullptr, function.AddSurfacePlaceholder(nullptr));
    // Null until a tree is set, so code using a half-built function has to check for it.
    EXPECT_EQ(nullptr, function.GetFunction());
    EXPECT_TRUE(ListNames(function.GetParamNames()).empty());
    EXPECT_TRUE(ListNames(function.GetCurveNames()).empty());
    EXPECT_TRUE(ListNames(function.GetSurfaceNames()).empty());
    EXPECT_FALSE(function.SetParamValue("", 1.0f));
}

TEST(ParametrizedFunction, ACloneKeepsTheValuesOfTheMomentAndIsNotReachedLater)
{
    // "a * f(2)"
    const int alive = CTestLine::GetAlive();
    CConstantFormula formula;
    const auto function = formula.Finish(
        CConstantFormula::Times(formula.Param("a"), formula.Curve("f", TNodes<IConstant>::Number(2.0f))));
    // Cloned while nothing is set, so it stays at 0 * 2 = 0 whatever happens to the names later.
    const std::unique_ptr<IConstant> unset(function->GetFunction()->Clone());

    ASSERT_TRUE(function->SetParamValue("a", 3.0f));
    ASSERT_TRUE(function->BindCurve("f", CTestLine(2.0f, 0.0f)));
    const std::unique_ptr<IConstant> bound(function->GetFunction()->Clone());
    // One line in the tree and one in the copy; the temporary passed to BindCurve is gone.
    EXPECT_EQ(alive + 2, CTestLine::GetAlive()) << "the copy has a clone of its own";

    ASSERT_TRUE(function->SetParamValue("a", 5.0f));
    // Deletes the curve the tree had when the second copy was made. That copy must still evaluate
    // below, which needs its own line.
    ASSERT_TRUE(function->BindCurve("f", CTestLine(0.0f, 1.0f)));
    // The constant curve gives 1 for the argument 2, so the product is 5 * 1.
    EXPECT_FLOAT_EQ(5.0f, function->GetFunction()->GetValue());
    EXPECT_FLOAT_EQ(0.0f, unset->GetValue());
    // Still 3 * (2 * 2), from the values at the time of cloning.
    EXPECT_FLOAT_EQ(12.0f, bound->GetValue());
}

TEST(ParametrizedFunction, TheBuiltFunctionIsStoredAndReadAsAPlainFunction)
{
    // "k * shape(x)", stored with the value and the curve of the moment.
    using CCurveFormula = TFormula<IFunction>;
    CCurveFormula formula;
    const auto function = formula.Finish(
        CCurveFormula::Times(formula.Param("k"), formula.Curve("shape", TNodes<IFunction>::Variable())));
    ASSERT_TRUE(function->SetParamValue("k", 3.0f));
    ASSERT_TRUE(function->BindCurve("shape", CTestLine(1.0f, 1.0f)));

    Serialization::CMemDataObject stream;
    // What goes into the stream is the tree, not the parametrized function, so the names are lost
    // and the current value and curve are kept.
    ASSERT_TRUE(WriteFunctionMember<IFunction>(stream, "formula", function->GetFunction()));
    const std::unique_ptr<IFunction> read(ReadFunctionMember<IFunction>(stream, "formula"));
    ASSERT_NE(nullptr, read);
    // 3 * (2 + 1) = 9, from the parameter 3 and the curve x + 1.
    EXPECT_FLOAT_EQ(9.0f, read->Evaluate(2.0f));

    ASSERT_TRUE(function->SetParamValue("k", -1.0f));
    // Shows that the source did change, -1 * (2 + 1), so the unchanged result below means the two
    // are independent.
    EXPECT_FLOAT_EQ(-3.0f, function->GetFunction()->Evaluate(2.0f));
    EXPECT_FLOAT_EQ(9.0f, read->Evaluate(2.0f)) << "what was read knows no names";
}

TEST(ParametrizedFunction, FunctionOfOneVariable)
{
    // "x * k + shape(x)"
    using CCurveFormula = TFormula<IFunction>;
    CCurveFormula formula;
    const auto function =
        formula.Finish(CCurveFormula::Plus(CCurveFormula::Times(TNodes<IFunction>::Variable(), formula.Param("k")),
                                           formula.Curve("shape", TNodes<IFunction>::Variable())));
    const IFunction& curve = *function->GetFunction();
    // The parameter is 0 and the curve passes x through: 3 * 0 + 3.
    EXPECT_FLOAT_EQ(3.0f, curve.Evaluate(3.0f));

    EXPECT_TRUE(function->SetParamValue("k", 2.0f));
    EXPECT_FLOAT_EQ(6.0f + 3.0f, curve.Evaluate(3.0f));
    EXPECT_TRUE(function->BindCurve("shape", *TFunction<&FunctionsLibrary::Square>::GetInstance()));
    // Binding the square changes the second term from 3 to 9 and leaves 3 * 2 = 6 as it was.
    EXPECT_FLOAT_EQ(6.0f + 9.0f, curve.Evaluate(3.0f));
    // The name exists, but as a curve, so binding a surface to it is refused.
    EXPECT_FALSE(function->BindSurface("shape", *TBinaryFunction<&FunctionsLibrary::Product>::GetInstance()));
}

TEST(ParametrizedFunction, FunctionOfTwoVariables)
{
    // "field(x, y) * field(y, x) + z"
    using CSurfaceFormula = TFormula<IBinaryFunction>;
    using CNodes = TNodes<IBinaryFunction>;
    CSurfaceFormula formula;
    const auto function = formula.Finish(
        CSurfaceFormula::Plus(CSurfaceFormula::Times(formula.Surface("field", CNodes::X(), CNodes::Y()),
                                                     formula.Surface("field", CNodes::Y(), CNodes::X())),
                              formula.Param("z")));
    const IBinaryFunction& surface = *function->GetFunction();
    EXPECT_EQ(CList{"field"}, ListNames(function->GetSurfaceNames()));
    EXPECT_EQ(CList{"z"}, ListNames(function->GetParamNames()));
    // The default average ignores the order of its arguments, so both occurrences give 2.5; the
    // parameter adds 0.
    EXPECT_FLOAT_EQ(2.5f * 2.5f, surface.Evaluate(2.0f, 3.0f));

    EXPECT_TRUE(function->SetParamValue("z", 1.0f));
    EXPECT_TRUE(function->BindSurface("field", *TBinaryFunction<&FunctionsLibrary::Difference>::GetInstance()));
    // (2 - 3) * (3 - 2) + 1 = 0. An occurrence that lost its own argument order would make both
    // factors equal and the result 1 + 1 = 2.
    EXPECT_FLOAT_EQ(-1.0f * 1.0f + 1.0f, surface.Evaluate(2.0f, 3.0f)) << "both occurrences use the surface";
    EXPECT_TRUE(function->BindSurface("field", *TBinaryFunction<&FunctionsLibrary::Sum>::GetInstance()));
    // A second binding replaces the first in both places: (2 + 3) * (3 + 2) + 1 = 26.
    EXPECT_FLOAT_EQ(5.0f * 5.0f + 1.0f, surface.Evaluate(2.0f, 3.0f));
}

TEST(ParametrizedFunction, SetFunctionDeletesTheTreeItReplaces)
{
    const int alive = CTestLine::GetAlive();
    {
        // Used without the builder: a tree that contains no placeholders is accepted too.
        TParametrizedFunction<IFunction> function;
        function.SetFunction(new CTestLine(1.0f, 0.0f));
        function.SetFunction(new CTestLine(0.0f, 4.0f));
        // The first line was deleted when the second was set, not when the function is destroyed.
        EXPECT_EQ(alive + 1, CTestLine::GetAlive());
        EXPECT_FLOAT_EQ(4.0f, function.GetFunction()->Evaluate(9.0f));
    }
    EXPECT_EQ(alive, CTestLine::GetAlive());
}

} // namespace
} // namespace Orvex::Math
