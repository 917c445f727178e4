/*
 * Splits texts at a separator and checks the fields met when walking forwards, backwards and in
 * mixed steps. Both directions stop in the same end state, which a walk tests before reading a
 * token. Fields may be empty, so an empty token alone does not mean that the walk is over.
 */
#include "Orvex/Core/CharStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvex::Core::CCharString;
using Orvex::Core::CCharStringTokenizer;

namespace {

/// Every field of a whole walk, in the order the walk visits them.
std::vector<std::string> Walk(const CCharString& source, char separator, bool backwards)
{
    std::vector<std::string> fields;
    CCharStringTokenizer tokenizer(source, separator);
    // First or Last must come before any read, and either may land in the end state at once, as
    // with an empty source.
    for (backwards ? tokenizer.Last() : tokenizer.First(); !tokenizer.IsEnd();
         backwards ? tokenizer.Previous() : tokenizer.Next())
        fields.emplace_back(tokenizer.GetToken().GetString());
    return fields;
}

struct SplitCase
{
    const char* source;
    char separator;
    std::vector<std::string> fields;
};

} // namespace

TEST(CharStringTokenizerTests, WalksTheFieldsInBothDirections)
{
    // A text with n separators has n + 1 fields, so "/" has two empty ones. The empty text is the
    // exception and has none.
    const SplitCase cases[] = {
        {"a bb  c", ' ', {"a", "bb", "", "c"}},
        {"/x", '/', {"", "x"}},
        {"x/", '/', {"x", ""}},
        {"/", '/', {"", ""}},
        {"single", '/', {"single"}},
        {"", '/', {}},
    };
    for (const SplitCase& c : cases)
    {
        const CCharString source(c.source);
        EXPECT_EQ(Walk(source, c.separator, false), c.fields) << "'" << c.source << "'";
        const std::vector<std::string> reversed(c.fields.rbegin(), c.fields.rend());
        EXPECT_EQ(Walk(source, c.separator, true), reversed) << "'" << c.source << "'";
    }
}

TEST(CharStringTokenizerTests, MixedStepsMoveFromTheCurrentField)
{
    // Moves: F First, L Last, N Next, P Previous. After each move the token is
    // recorded, or "<end>" in the end state.
    struct Case
    {
        const char* source;
        char separator;
        const char* moves;
        std::vector<std::string> tokens;
    };
    // Stepping off either side enters the end state, and Next and Previous do not leave it: in
    // "FNNPNF" the moves P and N both stay at the end until F starts again.
    const Case cases[] = {
        {"a bb  c", ' ', "FNPN", {"a", "bb", "a", "bb"}},
        {"a bb  c", ' ', "LPPNN", {"c", "", "bb", "", "c"}},
        {"/x", '/', "FP", {"", "<end>"}},
        {"/x", '/', "LN", {"x", "<end>"}},
        {"a,b", ',', "FNNPNF", {"a", "b", "<end>", "<end>", "<end>", "a"}},
        {"", ',', "FL", {"<end>", "<end>"}},
    };
    for (const Case& c : cases)
    {
        const CCharString source(c.source);
        CCharStringTokenizer tokenizer(source, c.separator);
        std::vector<std::string> tokens;
        for (const char* move = c.moves; *move != '\0'; ++move)
        {
            switch (*move)
            {
            case 'F':
                tokenizer.First();
                break;
            case 'L':
                tokenizer.Last();
                break;
            case 'N':
                tokenizer.Next();
                break;
            default:
                tokenizer.Previous();
                break;
            }
            if (tokenizer.IsEnd())
            {
                // The token reads as empty at the end, so the marker below keeps this state apart
                // from an empty field.
                EXPECT_STREQ(tokenizer.GetToken(), "") << c.source << " " << c.moves;
            }
            tokens.emplace_back(tokenizer.IsEnd() ? "<end>" : tokenizer.GetToken().GetString());
        }
        EXPECT_EQ(tokens, c.tokens) << "'" << c.source << "' " << c.moves;
    }
}
