// Trees built one after the other on one thread, as a skin builds its
// formulas: each parse must come out as if it were the first, whatever the
// texts before it did, and the memory the parses keep must not grow with
// their number.

#include "RepeatedText.h"

#include "Orvex/Math/Formula/FormulaNode.h"
#include "Orvex/Math/Formula/FormulaSyntaxTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitiser's own count of the bytes allocated and not freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace Orvex::SkinEngine {
namespace {

using Testing::Repeat;

// The tree in the form "(root child child)", leaves as their text.
std::string ShapeInARow(const CFormulaNode& node)
{
    const std::string text = node.GetText() != nullptr ? node.GetText() : "<null>";
    if (node.GetChildCount() == 0)
        return text;
    std::string shape = "(" + text;
    for (int i = 0; i < node.GetChildCount(); ++i)
        shape += " " + ShapeInARow(node.GetChild(i));
    return shape + ")";
}

// The shape, "error" when the text does not parse, "nested" when it is refused.
std::string ShapeInARow(const std::string& text)
{
    const CFormulaSyntaxTree tree(text.c_str());
    if (tree.IsNestedTooDeep())
        return "nested";
    return tree.IsParsed() ? ShapeInARow(tree.GetRoot()) : "error";
}

std::size_t HeapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(FormulaParsesInARow, EachComesOutAsIfItWereTheFirst)
{
    struct SRowCase
    {
        std::string text;
        std::string shape;
    };
    const std::string deep = Repeat("(", CFormulaSyntaxTree::MaximumNesting + 1) + "1" +
                             Repeat(")", CFormulaSyntaxTree::MaximumNesting + 1);
    // Long enough to be parsed by a parser that is not kept afterwards.
    const std::string longSum = "1" + Repeat(" + 1", 60);
    std::string longSumShape = "1";
    for (int i = 0; i < 60; ++i)
        longSumShape = "(+ " + longSumShape + " 1)";
    const SRowCase cases[] = {
        {"a + 2 * b", "(+ (PARAM a) (* 2 (PARAM b)))"},
        {"1 + * 2", "error"},
        {"max(x, 3)", "(max (PARAM x) 3)"},
        {deep, "nested"},
        {"-('text')", "(NEGATE 'text')"},
        {"2x", "error"},
        {"(", "error"},
        {longSum, longSumShape},
        {"", "error"},
        {"c", "(PARAM c)"},
    };
    // Enough rounds for the parser's state to be used again many times over.
    for (int round = 0; round < 12; ++round)
        for (const SRowCase& c : cases)
            EXPECT_EQ(c.shape, ShapeInARow(c.text)) << "round " << round << ": " << c.text.substr(0, 40);
}

TEST(FormulaParsesInARow, TreesAliveTogetherKeepTheirOwnNodes)
{
    const CFormulaSyntaxTree outer("a * (b - 1)");
    {
        const CFormulaSyntaxTree inner("x || y");
        ASSERT_TRUE(inner.IsParsed());
        EXPECT_EQ("(|| (PARAM x) (PARAM y))", ShapeInARow(inner.GetRoot()));
        EXPECT_EQ("(- 5 4)", ShapeInARow("5 - 4"));
    }
    EXPECT_EQ("(not 1)", ShapeInARow("not(1)"));
    ASSERT_TRUE(outer.IsParsed());
    EXPECT_EQ("(* (PARAM a) (- (PARAM b) 1))", ShapeInARow(outer.GetRoot()));
}

TEST(FormulaParsesInARow, TheMemoryKeptDoesNotGrowWithTheirNumber)
{
    const char* const texts[] = {"a + 2 * b", "max(x, 3) / y", "1 + * 2", "'some text' = label"};
    const auto parse = [&](int count) {
        for (int i = 0; i < count; ++i)
            ShapeInARow(texts[i % 4]);
    };
    parse(200);
    const std::size_t settled = HeapBytesInUse();
    parse(4000);
    const std::size_t later = HeapBytesInUse();
    // Every parse keeping even a hundred bytes would show here.
    EXPECT_LT(later, settled + 64 * 1024) << settled << " bytes after 200 parses, " << later << " after 4200";
}

} // namespace
} // namespace Orvex::SkinEngine
