/*
 * Checks the formula parser by writing each tree out as nested text and comparing that with the
 * text expected. The string overload of ShapeOf parses and passes the root to the node overload,
 * which calls itself for the children. Two tables cover the shape of trees and the token type of
 * their roots, a third lists texts that must fail. The last two tests press on the nesting limit
 * and on very long or random input. No test shares state with another, so the order they run in
 * does not matter.
 */
#include "RepeatedText.h"

#include "Orvex/Math/Formula/FormulaNode.h"
#include "Orvex/Math/Formula/FormulaSyntaxTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

using Testing::Repeat;

// The tree in the form "(root child child)", leaves as their text; "error"
// when the text does not parse.
std::string ShapeOf(const CFormulaNode& node)
{
    // A std::string cannot be built from a null pointer, so a node without text gets a visible
    // marker instead.
    const std::string text = node.GetText() != nullptr ? node.GetText() : "<null>";
    // A call without arguments has no children either, so "f()" prints as "f", while the plain
    // name f prints as "(PARAM f)".
    if (node.GetChildCount() == 0)
        return text;
    std::string shape = "(" + text;
    for (int i = 0; i < node.GetChildCount(); ++i)
        shape += " " + ShapeOf(node.GetChild(i));
    return shape + ")";
}

// The tree is local, so the shape is built as a string before the nodes go away. The root is read
// only when the parse succeeded. A text refused for its nesting gives "error" here as well.
std::string ShapeOf(const std::string& text)
{
    const CFormulaSyntaxTree tree(text.c_str());
    return tree.IsParsed() ? ShapeOf(tree.GetRoot()) : "error";
}

struct SShapeCase
{
    const char* text;
    // A variable appears as "(PARAM a)", with its name as the child. Literals and the names of
    // called functions have no such wrapper.
    const char* shape;
};

TEST(FormulaSyntaxTree, GivesEachConstructItsShape)
{
    // Literals are expected exactly as typed, with quotes, "#" marks and backslash escapes still
    // in place and "007" not shortened. Parentheses leave no node: "((5))" is just "5", and in "(1
    // + 2) * 3" they show only in "+" lying below "*".
    const SShapeCase cases[] = {
        {"5", "5"},
        {"((5))", "5"},
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        // Unary operators bind tighter than "^"; every binary operator
        // associates to the left, "^" and the comparisons included.
        {"-2^2", "(^ (NEGATE 2) 2)"},
        {"2^3^2", "(^ (^ 2 3) 2)"},
        {"2^-1", "(^ 2 (NEGATE 1))"},
        {"a - b - c", "(- (- (PARAM a) (PARAM b)) (PARAM c))"},
        {"a / b % c", "(% (/ (PARAM a) (PARAM b)) (PARAM c))"},
        {"a < b < c", "(< (< (PARAM a) (PARAM b)) (PARAM c))"},
        {"a || b && c", "(|| (PARAM a) (&& (PARAM b) (PARAM c)))"},
        {"a = b or c", "(or (= (PARAM a) (PARAM b)) (PARAM c))"},
        {"a <> b and c >= d", "(and (<> (PARAM a) (PARAM b)) (>= (PARAM c) (PARAM d)))"},
        {"!a && b", "(&& (! (PARAM a)) (PARAM b))"},
        {"not(a)", "(not (PARAM a))"},
        {"-(-a)", "(NEGATE (NEGATE (PARAM a)))"},
        {"sin(x)", "(sin (PARAM x))"},
        {"max(a, b + 1)", "(max (PARAM a) (+ (PARAM b) 1))"},
        {"f()", "f"},
        {"f(1, 2, 3)", "(f 1 2 3)"},
        {"'it\\'s' + #2012-01-01 10:00#", "(+ 'it\\'s' #2012-01-01 10:00#)"},
        {"'\\u0041' + '\xe9t\xe9'", "(+ '\\u0041' '\xe9t\xe9')"},
        {"#a\n:b#", "#a\n:b#"},
        // Keywords only stand alone; case matters; dotted names are one name.
        {"order + nothing + trueish + not.x",
         "(+ (+ (+ (PARAM order) (PARAM nothing)) (PARAM trueish)) (PARAM not.x))"},
        {"OR + Not + TRUE", "(+ (+ (PARAM OR) (PARAM Not)) (PARAM TRUE))"},
        {"a.b.c + $v + _x1 + a.5", "(+ (+ (+ (PARAM a.b.c) (PARAM $v)) (PARAM _x1)) (PARAM a.5))"},
        {"12.50 + 007 + .5", "(+ (+ 12.50 007) .5)"},
        {"1\t+\n2\f*\r3", "(+ 1 (* 2 3))"},
        // A character that starts no token is left out.
        {"1 + 2 ;", "(+ 1 2)"},
        {"1 ? + [2]", "(+ 1 2)"},
    };
    for (const SShapeCase& c : cases)
        EXPECT_EQ(c.shape, ShapeOf(c.text)) << c.text;
}

TEST(FormulaSyntaxTree, FailsOnEverySyntaxError)
{
    // A unary operator does not take another one directly as its operand, so "--1" fails although
    // "-(-a)" parses. Two values side by side fail too, for want of an operator between them.
    const char* const texts[] = {
        "",
        "1 2",
        "x y",
        "(1",
        "1)",
        "sin(1,)",
        "--1",
        "!!a",
        "- -a",
        "!-a",
        "+1",
        "1 +",
        "a not b",
        // Lexical errors that leave a syntax error behind.
        "2x",
        "1e5",
        "1.2.3",
        "12.",
        ".",
        "|",
        "| b",
        "&",
        "#open",
        "a\vb",
        "or",
        "true false",
    };
    for (const char* text : texts)
        EXPECT_EQ("error", ShapeOf(text)) << text;
    // A null text counts as one that does not parse, like the empty text above.
    EXPECT_FALSE(CFormulaSyntaxTree(nullptr).IsParsed());
}

struct STypeCase
{
    const char* text;
    EFormulaToken type;
};

TEST(FormulaSyntaxTree, GivesTheRootTheTypeOfItsToken)
{
    // Different spellings share one type: "=" with "==", and "!=" with "<>". The type also does
    // not tell "true" from "false", since both are Boolean.
    const STypeCase cases[] = {
        {"x", EFormulaToken::Param},
        {"-x", EFormulaToken::Negate},
        {"'s'", EFormulaToken::String},
        {"a || b", EFormulaToken::Or},
        {"a && b", EFormulaToken::And},
        {"a = b", EFormulaToken::Equals},
        {"a == b", EFormulaToken::Equals},
        {"a != b", EFormulaToken::NotEquals},
        {"a <> b", EFormulaToken::NotEquals},
        {"a < b", EFormulaToken::LowerThan},
        {"a <= b", EFormulaToken::LowerThanEqual},
        {"a > b", EFormulaToken::GreaterThan},
        {"a >= b", EFormulaToken::GreaterThanEqual},
        {"a + b", EFormulaToken::Plus},
        {"a - b", EFormulaToken::Minus},
        {"a * b", EFormulaToken::Mult},
        {"a / b", EFormulaToken::Div},
        {"a % b", EFormulaToken::Mod},
        {"a ^ b", EFormulaToken::Pow},
        {"not a", EFormulaToken::Not},
        {"007", EFormulaToken::Integer},
        {"12.50", EFormulaToken::Float},
        {"#2012#", EFormulaToken::DateTime},
        {"true", EFormulaToken::Boolean},
        {"false", EFormulaToken::Boolean},
        {"f(1)", EFormulaToken::Ident},
    };
    for (const STypeCase& c : cases)
    {
        const CFormulaSyntaxTree tree(c.text);
        // Stops the test before the root of a failed tree is asked for.
        ASSERT_TRUE(tree.IsParsed()) << c.text;
        EXPECT_EQ(c.type, tree.GetRoot().GetType()) << c.text;
    }

    const CFormulaSyntaxTree name("x");
    // The count is asserted first because the next line reads child 0.
    ASSERT_EQ(1, name.GetRoot().GetChildCount());
    EXPECT_EQ(EFormulaToken::Ident, name.GetRoot().GetChild(0).GetType());
    EXPECT_STREQ("PARAM", name.GetRoot().GetText());
}

TEST(FormulaSyntaxTree, RefusesParenthesesNestedBeyondTheLimit)
{
    // The limit itself is still allowed: that many pairs around "1" parse, one pair more is
    // refused.
    const int limit = CFormulaSyntaxTree::MaximumNesting;
    EXPECT_EQ("1", ShapeOf(Repeat("(", limit) + "1" + Repeat(")", limit)));
    EXPECT_EQ("error", ShapeOf(Repeat("(", limit + 1) + "1" + Repeat(")", limit + 1)));
    const std::string tooDeep = Repeat("(", limit + 1) + "1" + Repeat(")", limit + 1);
    EXPECT_TRUE(CFormulaSyntaxTree(tooDeep.c_str()).IsNestedTooDeep());
    // An unclosed parenthesis is an ordinary syntax error and must not be reported as nesting.
    EXPECT_FALSE(CFormulaSyntaxTree("(1").IsNestedTooDeep());
    // The parentheses of calls count towards the limit just as grouping ones do.
    EXPECT_EQ("error", ShapeOf(Repeat("f(", limit + 1) + "1" + Repeat(")", limit + 1)));
    // Side by side they do not add up.
    EXPECT_NE("error", ShapeOf(Repeat("(1) + ", 2 * limit) + "1"));
}

// Long and hostile texts parse or fail, without exhausting the stack or
// recovering through every token after the first error.
TEST(FormulaSyntaxTree, ParsesOrFailsOnLongAndHostileTexts)
{
    const int count = 30000;
    EXPECT_EQ("error", ShapeOf(Repeat("(", count)));
    EXPECT_EQ("error", ShapeOf(Repeat("-(", count)));
    EXPECT_EQ("error", ShapeOf(Repeat("f(", count)));
    EXPECT_EQ("error", ShapeOf(Repeat("(1 2) (", count)));
    EXPECT_EQ("error", ShapeOf(Repeat("1 2 ", count)));
    EXPECT_EQ("error", ShapeOf(Repeat(")(", count)));
    EXPECT_EQ("error", ShapeOf(Repeat("'", count)));
    // The count is odd here, so however the marks pair up, one is left open.
    EXPECT_EQ("error", ShapeOf(Repeat("#", count + 1)));
    EXPECT_EQ("error", ShapeOf(Repeat("\xff", count)));
    EXPECT_EQ("1", ShapeOf(Repeat(" ", count) + "1" + Repeat("\x01", count)));

    // Only the parse result is checked. The sum leans to the left with one level for each "+", and
    // ShapeOf would call itself 30000 levels deep to print it.
    const CFormulaSyntaxTree sum((Repeat("1 + ", count) + "1").c_str());
    EXPECT_TRUE(sum.IsParsed());

    // Every byte value, in a fixed pseudo-random order.
    unsigned state = 12345;
    for (int round = 0; round < 500; ++round)
    {
        std::string text;
        // Lengths run from 1 to 40 and then start again.
        const int length = 1 + round % 40;
        for (int i = 0; i < length; ++i)
        {
            // Unsigned arithmetic wraps round without undefined behaviour, and the fixed seed
            // gives the same texts on each run, so a failure can be repeated.
            state = state * 1103515245u + 12345u;
            // The remainder is 0 to 254, so the byte is 1 to 255. A zero would end the text early
            // when it is passed as a C string.
            const char byte = static_cast<char>(1 + (state >> 16) % 255);
            text += byte;
        }
        const CFormulaSyntaxTree tree(text.c_str());
        // Whether random bytes parse is left open. The parser has to return, and a tree it reports
        // as parsed has to be fit to walk.
        if (tree.IsParsed())
        {
            EXPECT_FALSE(ShapeOf(tree.GetRoot()).empty());
        }
    }
}

} // namespace
} // namespace Orvex::SkinEngine
