/*
 * Checks the builder that turns formula text into constants and functions, from the values
 * computed down to the messages logged on failure. Each text goes through an entry that returns a
 * new object, owned by the caller, or null when the formula cannot be built. Tables of cases cover
 * values and the type of the root object; further tests cover the depth bounds, long chains,
 * random text and parallel use. The depth bounds are read from the builder and the syntax tree, so
 * the texts at the limit grow and shrink with them.
 */
#include "RepeatedText.h"

#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/Math/Constant.h"
#include "Orvex/Math/ConstantComposition.h"
#include "Orvex/Math/ConstantFunction.h"
#include "Orvex/Math/ConstantsCombination.h"
#include "Orvex/Math/Formula/FormulaBuilder.h"
#include "Orvex/Math/Formula/FormulaSyntaxTree.h"
#include "Orvex/Math/Formula/LocalFormulaBuilder.h"
#include "Orvex/Math/Formula/ParametrizedFormulaBuilder.h"
#include "Orvex/Math/Function.h"
#include "Orvex/Math/FunctionsCombination.h"
#include "Orvex/Math/FunctionsComposition.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"
#include "Orvex/Math/ParametrizedFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using Testing::Repeat;

// A row: the formula, its variable (null: a constant formula, with `point`
// unused), the point at which it is evaluated, and its value there (none: the
// entry returns null).
struct SCase
{
    const char* text;
    const char* variable;
    float point;
    std::optional<float> value;
};

// This is the null pointer itself, so a row with Constant and a row with nullptr take the same
// path.
constexpr const char* Constant = nullptr;
// An empty optional marks a formula that must not build. It differs from a formula whose value is
// infinite, which does build.
const std::optional<float> Null;
const float Pi = 3.14159274f;

// The variable chooses the entry: without one the text is built as a constant and the point is
// ignored, otherwise as a function evaluated at the point.
std::optional<float> ValueOf(const SCase& c)
{
    if (c.variable == Constant)
    {
        // The entry returns an object the caller has to delete, so it goes into a unique_ptr at
        // once.
        const std::unique_ptr<Math::IConstant> constant(CreateConstantFromFormula(c.text));
        return constant != nullptr ? std::optional<float>(constant->GetValue()) : Null;
    }
    const std::unique_ptr<Math::IFunction> function(CreateFunctionFromFormula(c.text, c.variable));
    return function != nullptr ? std::optional<float>(function->Evaluate(c.point)) : Null;
}

TEST(FormulaBuilder, BuildsWhatTheFormulaSays)
{
    // Some rows fix less obvious rules. 16777217 is 2^24 + 1, which a float cannot hold, and
    // becomes 16777216; a 1 with 39 zeros exceeds the float range and becomes infinity. "-2^2" is
    // (-2)^2 = 4, and "2^3^2" is (2^3)^2 = 64. The name pi wins over a variable called pi, while
    // abs without parentheses can be a variable. A sign may follow "^" but not another sign, so
    // "2^-1" builds and "--1" does not.
    const SCase cases[] = {
        // Numbers and truth values, as the nearest float.
        {"1 + 2", Constant, 0, 3.0f},
        {"007", Constant, 0, 7.0f},
        {"0.1", Constant, 0, 0.1f},
        {".5", Constant, 0, 0.5f},
        {"16777217", Constant, 0, 16777216.0f},
        {"1000000000000000000000000000000000000000", Constant, 0, std::numeric_limits<float>::infinity()},
        {"true", Constant, 0, 1.0f},
        {"false", Constant, 0, 0.0f},
        {"2 * pi", Constant, 0, 6.28318548f},
        {"pi", "pi", 5, Pi},
        {"pi", nullptr, 5, Pi},
        // Operators, left to right; unary operators before "^".
        {"7 - 2 - 1", Constant, 0, 4.0f},
        {"8 / 2 / 2", Constant, 0, 2.0f},
        {"-2^2", "x", 0, 4.0f},
        {"2^3^2", "x", 0, 64.0f},
        {"2^-1", Constant, 0, 0.5f},
        {"-(2 + 3)", Constant, 0, -5.0f},
        {"1 < 2", Constant, 0, 1.0f},
        {"2 <= 1", Constant, 0, 0.0f},
        {"3 > 2 == 1", Constant, 0, 1.0f},
        {"2 >= 3", Constant, 0, 0.0f},
        {"1 = 1", Constant, 0, 1.0f},
        {"1 <> 1", Constant, 0, 0.0f},
        {"1 != 2", Constant, 0, 1.0f},
        {"1 && 0", Constant, 0, 0.0f},
        {"0 || 2", Constant, 0, 1.0f},
        {"!0 and not 1", Constant, 0, 0.0f},
        // The library calls.
        {"exp(0)", Constant, 0, 1.0f},
        {"log(1)", Constant, 0, 0.0f},
        {"cosh(0)", Constant, 0, 1.0f},
        {"sinh(0)", Constant, 0, 0.0f},
        {"tanh(0)", Constant, 0, 0.0f},
        {"sqrt(16)", Constant, 0, 4.0f},
        {"cos(0)", Constant, 0, 1.0f},
        {"sin(0)", Constant, 0, 0.0f},
        {"tan(0)", Constant, 0, 0.0f},
        {"floor(1.5)", Constant, 0, 1.0f},
        {"ceil(1.5)", Constant, 0, 2.0f},
        {"round(2.5)", Constant, 0, 3.0f},
        {"abs(-2)", Constant, 0, 2.0f},
        {"min(3, 1)", Constant, 0, 1.0f},
        {"max(3, 1)", Constant, 0, 3.0f},
        // The variable.
        {"x", "x", 3, 3.0f},
        {"2 * x + 1", "x", 3, 7.0f},
        {"sin(x) + max(x, 1)", "x", 0, 1.0f},
        {"abs + 1", "abs", 2, 3.0f},
        {"1 + 2 ;", Constant, 0, 3.0f},
        // Names and calls the language does not define.
        {"x", Constant, 0, Null},
        {"y", "x", 0, Null},
        {"x", nullptr, 0, Null},
        {"sin(x, 1)", "x", 0, Null},
        {"min(1)", Constant, 0, Null},
        {"max(1, 2, 3)", Constant, 0, Null},
        {"f()", Constant, 0, Null},
        {"foo(1)", Constant, 0, Null},
        {"Sin(1)", Constant, 0, Null},
        // What parses but means nothing.
        {"7 % 2", Constant, 0, Null},
        {"'text'", Constant, 0, Null},
        {"#2012-01-01#", Constant, 0, Null},
        // Syntax errors.
        {"1 2", Constant, 0, Null},
        {"x y", "x", 0, Null},
        {"(1", Constant, 0, Null},
        {"1)", Constant, 0, Null},
        {"sin(1,)", Constant, 0, Null},
        {"--1", Constant, 0, Null},
        {"!!a", Constant, 0, Null},
        {"+1", Constant, 0, Null},
        {"", Constant, 0, Null},
        {"1 +", Constant, 0, Null},
        {nullptr, Constant, 0, Null},
        {nullptr, "x", 0, Null},
    };
    for (const SCase& c : cases)
    {
        // Null texts and null variables are replaced by words first, as a std::string must not be
        // made from a null pointer.
        const std::string label = std::string(c.text != nullptr ? c.text : "<null>") + " with " +
                                  (c.variable != nullptr ? c.variable : "<no variable>");
        const std::optional<float> value = ValueOf(c);
        // This has to be fatal: the comparison below dereferences both optionals, which is only
        // valid when both hold a value.
        ASSERT_EQ(c.value.has_value(), value.has_value()) << label;
        if (c.value.has_value())
        {
            // The comparison allows a few units in the last place, as library calls need not be
            // exact to the last bit. Equal infinities also pass.
            EXPECT_FLOAT_EQ(*c.value, *value) << label;
        }
    }
}

// Only the type of the outermost object is compared, which is the operator or call applied last.
struct SStructureCase
{
    const char* text;
    const char* variable;
    const char* rootTypeId;
};

// The object mirrors the tree: nothing is folded while building.
TEST(FormulaBuilder, MirrorsTheTreeNodeForNode)
{
    // The same text gives different roots by entry: "1" is a plain constant without a variable and
    // a constant function with one. In "2 * x + 1" the root is the sum, with the product below it.
    const SStructureCase cases[] = {
        {"1", Constant, Math::CConstant::TypeId},
        {"1 + 2", Constant, Math::CConstantsCombination::TypeId},
        {"-1", Constant, Math::CConstantComposition::TypeId},
        {"sqrt(4)", Constant, Math::CConstantComposition::TypeId},
        {"1", "x", Math::CConstantFunction::TypeId},
        {"x", "x", Math::TFunction<&Math::FunctionsLibrary::Identity>::TypeId},
        {"2 * x + 1", "x", Math::CFunctionsCombination::TypeId},
        {"!x", "x", Math::CFunctionsComposition::TypeId},
    };
    for (const SStructureCase& c : cases)
    {
        // The two entries return unrelated pointer types, so the cast on one branch gives the
        // conditional a common type. The result is then deleted through that base.
        const std::unique_ptr<const Serialization::ITypeSerializable> built(
            c.variable == Constant
                ? static_cast<const Serialization::ITypeSerializable*>(CreateConstantFromFormula(c.text))
                : CreateFunctionFromFormula(c.text, c.variable));
        ASSERT_NE(nullptr, built) << c.text;
        // Type ids are compared as text, not as pointers.
        EXPECT_STREQ(c.rootTypeId, built->GetTypeId()) << c.text;
    }
}

// The walk descends once per level of real nesting (parentheses, calls, unary
// operators), the objects it builds once per level of the tree, chains of
// operators included: both depths are bounded, and the bounds fail cleanly.
TEST(FormulaBuilder, FailsBeyondTheMaximumDepth)
{
    // The limits are the same for constants and functions here: the bound taken from the constant
    // builder is applied to a function below.
    const int limit = TLocalFormulaBuilder<Math::IConstant>::MaximumDepth;
    // The innermost x needs a level too, so limit - 1 negations are the most that build and limit
    // negations fail.
    const std::unique_ptr<Math::IFunction> negations(
        CreateFunctionFromFormula((Repeat("-(", limit - 1) + "x" + Repeat(")", limit - 1)).c_str(), "x"));
    ASSERT_NE(nullptr, negations);
    // The result is -2 only because limit - 1 is odd. An odd MaximumDepth would give an even
    // number of negations and turn the expected value into 2.
    EXPECT_FLOAT_EQ(-2.0f, negations->Evaluate(2.0f));
    EXPECT_EQ(nullptr, CreateFunctionFromFormula((Repeat("-(", limit) + "x" + Repeat(")", limit)).c_str(), "x"));

    const int objectLimit = TLocalFormulaBuilder<Math::IConstant>::MaximumObjectDepth;
    // A chain of n terms has n - 1 operators above its deepest operand, hence a depth of n. With
    // objectLimit ones the sum equals objectLimit, and one more term is refused.
    std::unique_ptr<Math::IConstant> sum(CreateConstantFromFormula((Repeat("1 + ", objectLimit - 1) + "1").c_str()));
    ASSERT_NE(nullptr, sum);
    EXPECT_FLOAT_EQ(static_cast<float>(objectLimit), sum->GetValue());
    EXPECT_EQ(nullptr, CreateConstantFromFormula((Repeat("1 + ", objectLimit) + "1").c_str()));

    // A chain in parentheses lies below the chain it is an operand of.
    const int half = objectLimit / 2;
    // The text has inner + 1 ones in parentheses followed by half more. The parenthesised chain is
    // the leftmost operand, so its depth adds to that of the outer chain: with inner = half - 1 it
    // comes to 2 * half, and with inner = half to one more. The refusal below therefore relies on
    // an even objectLimit, as an odd one would leave room for that extra level.
    const auto nestedSums = [half](int inner) { return "(" + Repeat("1 + ", inner) + "1)" + Repeat(" + 1", half); };
    const std::unique_ptr<Math::IConstant> nested(CreateConstantFromFormula(nestedSums(half - 1).c_str()));
    ASSERT_NE(nullptr, nested);
    EXPECT_FLOAT_EQ(static_cast<float>(2 * half), nested->GetValue());
    EXPECT_EQ(nullptr, CreateConstantFromFormula(nestedSums(half).c_str()));

    // A text far beyond the bound has to come back as null as well, without recursion that follows
    // its length.
    EXPECT_EQ(nullptr, CreateConstantFromFormula((Repeat("1 + ", 20000) + "1").c_str()));
}

// A chain of operators is no nesting: it builds, left to right, far beyond the
// bound of the walk, with every operator and inside parentheses and calls.
TEST(FormulaBuilder, BuildsLongChainsOfOperators)
{
    const int terms = 300;
    // If the bound of the walk were raised to 300 or more, these chains would no longer show that
    // their length is free of it, so the test stops here.
    ASSERT_GT(terms, TLocalFormulaBuilder<Math::IConstant>::MaximumDepth);
    const std::string sum = Repeat("1 + ", terms - 1) + "1";
    // The strings are kept in an array because the cases below store only pointers into them.
    const std::string texts[] = {
        sum,
        "1000" + Repeat(" - 1", terms),
        Repeat("2 * 3 + ", terms - 1) + "1",
        "2" + Repeat(" ^ 1", terms),
        "1" + Repeat(" < 2", terms),
        "1" + Repeat(" && 1 || 0", terms),
        Repeat("x + ", terms - 1) + "x",
        "abs(-(" + sum + "))",
        "max(" + sum + ", " + sum + ")",
        "(" + sum + ") * 2" + Repeat(" - 1", terms),
        sum + " + y",
        "7 % 2" + Repeat(" + 1", terms),
    };
    // The values follow from evaluation left to right: 1000 - 300 = 700, 299 * 6 + 1 = 1795, and
    // 300 * 2 - 300 = 300. In the chain of "<" each step compares 1 with 2 and gives 1 again. The
    // last two rows have their fault at the far right and the far left end of a long chain, and
    // both must make the whole formula fail.
    const SCase cases[] = {
        {texts[0].c_str(), Constant, 0, 300.0f},  {texts[1].c_str(), Constant, 0, 700.0f},
        {texts[2].c_str(), Constant, 0, 1795.0f}, {texts[3].c_str(), Constant, 0, 2.0f},
        {texts[4].c_str(), Constant, 0, 1.0f},    {texts[5].c_str(), Constant, 0, 1.0f},
        {texts[6].c_str(), "x", 2, 600.0f},       {texts[7].c_str(), Constant, 0, 300.0f},
        {texts[8].c_str(), Constant, 0, 300.0f},  {texts[9].c_str(), Constant, 0, 300.0f},
        {texts[10].c_str(), "x", 0, Null},        {texts[11].c_str(), Constant, 0, Null},
    };
    for (const SCase& c : cases)
    {
        const std::optional<float> value = ValueOf(c);
        ASSERT_EQ(c.value.has_value(), value.has_value()) << c.text;
        if (c.value.has_value())
        {
            EXPECT_FLOAT_EQ(*c.value, *value) << c.text;
        }
    }
}

// The texts every entry logs for `text`, one string per message.
std::vector<std::string> MessagesOf(const std::string& text)
{
    // One log collects the messages of all five entries. The objects built are dropped at the end
    // of each statement, as only the messages matter.
    CoreUtilities::CMemMessageLog log;
    const char* const formula = text.c_str();
    std::unique_ptr<Math::IConstant>(CreateConstantFromFormula(formula, &log));
    std::unique_ptr<Math::IFunction>(CreateFunctionFromFormula(formula, "x", &log));
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>>(
        CreateParametrizedConstantFromFormula(formula, &log));
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>>(
        CreateParametrizedFunctionFromFormula(formula, "x", &log));
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>>(
        CreateParametrizedBinaryFunctionFromFormula(formula, "x", "y", &log));
    std::vector<std::string> messages;
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
    {
        EXPECT_EQ(Core::IMessageLog::Error, log.GetMessages()[i].level) << text.substr(0, 40);
        // An entry of the log carries a count, so its text is added that many times. Five equal
        // messages give five strings, whether they are logged as one entry or several.
        messages.insert(messages.end(), static_cast<std::size_t>(log.GetMessages()[i].count),
                        log.GetMessages()[i].text.GetString());
    }
    return messages;
}

// A formula that fails says why, once per entry, where a log is given: refused
// for its nesting or its depth, where its syntax breaks, or what of it does
// not build.
TEST(FormulaBuilder, SaysInTheLogWhyAFormulaFails)
{
    // Three separate bounds can refuse a formula: the nesting the parser accepts, the nesting the
    // builder walks, and the depth of the objects built.
    const int parentheses = CFormulaSyntaxTree::MaximumNesting;
    const int walk = TLocalFormulaBuilder<Math::IConstant>::MaximumDepth;
    const int object = TLocalFormulaBuilder<Math::IConstant>::MaximumObjectDepth;
    const auto nesting = [](int limit) {
        return "Formula refused: nested more than " + std::to_string(limit) + " levels deep.";
    };
    const std::string depth = "Formula refused: more than " + std::to_string(object) + " operations deep.";
    // No row uses a variable, so the five entries fail for the same reason with the same words.
    // Nested calls to the undefined f are refused for their nesting, before the name matters.
    // Character positions count from 1: "1 +" has three characters and ends too early at 4. The
    // long text ending in "+" has 4 * object + 3 characters, and its syntax error is reported
    // although its chain is also too deep.
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {Repeat("(", parentheses + 1) + "1" + Repeat(")", parentheses + 1), nesting(parentheses)},
        {Repeat("f(", parentheses + 1) + "1" + Repeat(")", parentheses + 1), nesting(parentheses)},
        {Repeat("-(", walk) + "1" + Repeat(")", walk), nesting(walk)},
        {Repeat("1 + ", object) + "1", depth},
        {Repeat("1 + ", object) + "1 +",
         "Formula does not parse: at character " + std::to_string(4 * object + 4) + ": the formula ends too early."},
        {Repeat("1 + ", 300) + "1", ""},
        {"1 +", "Formula does not parse: at character 4: the formula ends too early."},
        {"(1 + 2", "Formula does not parse: at character 7: ')' expected, found the end of the formula."},
        {"1 + * 2", "Formula does not parse: at character 5: unexpected '*'."},
        {"1 2", "Formula does not parse: at character 3: unexpected '2'."},
        {"sin(1, 2, 3)", "Formula does not build: 'sin' is called with other than one or two arguments."},
        {"7 % 2", "Formula does not build: '%' is not computed in formulas."},
    };
    for (const auto& c : cases)
    {
        // An empty message stands for a formula that builds, which must leave the log empty.
        // Otherwise the message is expected five times, once per entry.
        const std::vector<std::string> expected(c.message.empty() ? 0 : 5, c.message);
        EXPECT_EQ(expected, MessagesOf(c.text)) << c.text.substr(0, 40);
    }
}

// Random text may build or fail, but it must do so without crashing, and a function that builds
// must agree with its clone.
TEST(FormulaBuilder, GivesAFunctionOrNullForAnyText)
{
    // The fixed seed gives the same 500 texts on each run, so a failure can be repeated. The type
    // is unsigned because the multiplication below wraps around, which is undefined for a signed
    // int.
    unsigned state = 2024;
    const char alphabet[] = "0123456789.+-*/^%!=<>&|(),'#\\ \txyzpiesnomaxfrutl\x01\x7f\x80\xff";
    for (int round = 0; round < 500; ++round)
    {
        std::string text;
        // Lengths run from 1 to 30.
        const int length = 1 + round % 30;
        for (int i = 0; i < length; ++i)
        {
            state = state * 1103515245u + 12345u;
            // The index is taken from the upper bits, as the low bits of such a generator repeat
            // after short periods. The size is reduced by one to leave out the terminating zero,
            // which would cut the text short.
            text += alphabet[(state >> 16) % (sizeof(alphabet) - 1)];
        }
        const std::unique_ptr<Math::IFunction> function(CreateFunctionFromFormula(text.c_str(), "x"));
        if (function != nullptr)
        {
            const std::unique_ptr<Math::IFunction> clone(function->Clone());
            const float value = function->Evaluate(0.5f);
            const float cloneValue = clone->Evaluate(0.5f);
            // A NaN is unequal even to itself, so two NaN results are accepted explicitly. Other
            // values must match exactly.
            EXPECT_TRUE(value == cloneValue || (std::isnan(value) && std::isnan(cloneValue))) << text;
        }
    }
}

// Calls share nothing: formulas build side by side on several threads.
TEST(FormulaBuilder, BuildsOnSeveralThreadsAtOnce)
{
    // Each thread counts in its own element, so the counters need no lock.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            // The thread number is captured by value, since the loop variable goes on changing
            // while the threads run. It also serves as the point: for 0, 1, 2 and 3 the formula
            // gives 2, 3, 6 and 9, small whole numbers that a float holds exactly.
            for (int i = 0; i < 50; ++i)
            {
                const std::unique_ptr<Math::IFunction> function(CreateFunctionFromFormula("max(t, 1) * 2 + t", "t"));
                if (function == nullptr || function->Evaluate(static_cast<float>(t)) != std::max(t, 1) * 2.0f + t)
                    ++wrong[t];
            }
        });
    // The counters may be read only after the threads have been joined. A joinable thread must not
    // be destroyed either, as that ends the program.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(0, wrong[t]) << "thread " << t;
}

} // namespace
} // namespace Orvex::SkinEngine
