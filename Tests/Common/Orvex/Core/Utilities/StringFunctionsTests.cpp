/*
 * Tests functions on C strings that accept a null text: length, equality, searches, number parsing
 * and wildcard matching. Most tests run a table of cases and print the inputs of a row that fails.
 * Character searches give -1 when nothing is found, and the parsers return how many characters
 * they consumed, with 0 for no number. One test switches the locale of the whole process and puts
 * it back.
 */
#include "Orvex/Core/Utilities/StringFunctions.h"

#include "Orvex/Core/CharString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

using namespace Orvex::CoreUtilities;

namespace {

struct CharSearchCase
{
    const char* text;
    char c;
    int from;
    int expected;
};

} // namespace

TEST(StringFunctionsTests, LengthAndEqualityAcceptNull)
{
    EXPECT_EQ(StrLength(nullptr), 0);
    EXPECT_EQ(StrLength("abc"), 3);
    EXPECT_TRUE(StrEquals(nullptr, nullptr));
    // Null equals null but not the empty text, although both have length 0.
    EXPECT_FALSE(StrEquals(nullptr, ""));
    EXPECT_FALSE(StrEquals("", nullptr));
    EXPECT_TRUE(StrEquals("ab", "ab"));
    EXPECT_FALSE(StrEquals("ab", "aB"));
}

TEST(StringFunctionsTests, FindCharScansUpToTheTerminator)
{
    // The terminator can itself be searched for and is found at index 3 of "xyx". A start at or
    // past the end gives -1 for a letter.
    const CharSearchCase cases[] = {
        {"xyx", 'x', 0, 0},  {"xyx", 'x', 1, 2},  {"xyx", '\0', 0, 3},   {"xyx", 'x', 3, -1},
        {"xyx", 'x', 4, -1}, {"xyx", 'q', 0, -1}, {nullptr, 'x', 0, -1},
    };
    for (const CharSearchCase& c : cases)
        EXPECT_EQ(StrFindChar(c.text, c.c, c.from), c.expected)
            << (c.text ? c.text : "(null)") << " '" << c.c << "' from " << c.from;
}

TEST(StringFunctionsTests, ReverseFindCharTakesZeroAsFromTheEnd)
{
    // A start of 0, below 0 or past the end means the whole text, so 0, -1 and 9 all find the last
    // x at 2. A start of 1 looks at indices 1 and 0 and finds the first.
    const CharSearchCase cases[] = {
        {"xyx", 'x', 0, 2},  {"xyx", 'x', -1, 2}, {"xyx", 'x', 1, 0},    {"xyx", 'x', 9, 2},
        {"xyx", '\0', 0, 3}, {"xyx", 'q', 0, -1}, {nullptr, 'x', 0, -1},
    };
    for (const CharSearchCase& c : cases)
        EXPECT_EQ(StrReverseFindChar(c.text, c.c, c.from), c.expected)
            << (c.text ? c.text : "(null)") << " '" << c.c << "' from " << c.from;
    // Unlike the string's own search, where 0 examines index 0 only.
    EXPECT_EQ(Orvex::Core::CCharString("xyx").ReverseFindChar('x', 0), 0);
}

TEST(StringFunctionsTests, FindFirstOfGivesTheOffsetFromStart)
{
    struct Case
    {
        const char* text;
        int start;
        int expected;
    };
    const char* digits = "0123456789";
    // The result counts from the start given: in "xy1" the digit is at index 2, so a start of 1
    // gives 1. Without a digit the result is the distance to the end, 3 for "xyz", while a start
    // at the end gives -1, as do empty and null texts.
    const Case cases[] = {
        {"xy1", 0, 2}, {"xy1", 1, 1}, {"xy1", 2, 0}, {"xy1", 3, -1}, {"xyz", 0, 3}, {"", 0, -1}, {nullptr, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrFindFirstOf(c.text, digits, c.start), c.expected)
            << (c.text ? c.text : "(null)") << " from " << c.start;
}

TEST(StringFunctionsTests, NumberParsingReportsTheCharactersConsumed)
{
    struct Case
    {
        const char* text;
        int base;
        int consumed;
        int value;
    };
    // Leading spaces and the sign count as consumed. A number out of range is clamped to the
    // nearest int, but its digits are still consumed to the end.
    const Case cases[] = {
        {"12px", 10, 2, 12},
        {"-7", 10, 2, -7},
        {"  42", 10, 4, 42},
        {"ff", 16, 2, 255},
        {"px", 10, 0, 0},
        {"99999999999", 10, 11, INT_MAX},
        {"-99999999999", 10, 12, INT_MIN},
    };
    for (const Case& c : cases)
    {
        // Preset to -1 to show that a text without a number still sets the value to 0; a null
        // text, below, leaves it as it was.
        int value = -1;
        EXPECT_EQ(StrToInt(c.text, value, c.base), c.consumed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int untouched = 5;
    EXPECT_EQ(StrToInt(nullptr, untouched, 10), 0);
    EXPECT_EQ(untouched, 5);

    double number = 0.0;
    EXPECT_EQ(StrToDouble("2.5dB", number), 3);
    EXPECT_DOUBLE_EQ(number, 2.5);
    EXPECT_EQ(StrToDouble("dB", number), 0);
    EXPECT_EQ(StrToDouble(nullptr, number), 0);
}

TEST(StringFunctionsTests, NumbersAreReadInTheCLocaleWhateverTheProcessLocale)
{
    // With null, setlocale just reports the current name. The name is copied because a later call
    // may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    // Locale names differ between systems; setlocale returns null and changes nothing for one that
    // is not installed.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
        {
            chosen = name;
            break;
        }
    if (chosen == nullptr)
        GTEST_SKIP() << "this system has no locale with a decimal comma";

    // A parser that followed the locale would expect a comma, stop at the point and give 2 with
    // one character consumed.
    double number = 0.0;
    EXPECT_EQ(StrToDouble("2.5dB", number), 3) << chosen;
    EXPECT_DOUBLE_EQ(number, 2.5) << chosen;
    EXPECT_TRUE(Orvex::Core::CCharString("0.25").ToDouble(&number)) << chosen;
    EXPECT_DOUBLE_EQ(number, 0.25) << chosen;
    // The locale belongs to the process, so tests that run later would inherit the decimal comma
    // without this.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(StringFunctionsTests, WildcardMatching)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        char terminator;
        bool matches;
    };
    // The terminator ends the text and the pattern alike: with ';', "xyz;qrs" is matched as "xyz"
    // and "x*z;ignored" as "x*z". A null text matches "*" as an empty one does.
    const Case cases[] = {
        {"dsp.input3", "dsp.*", true, '\0', true},
        {"dsp.input3", "*in*3", true, '\0', true},
        {"dsp.input3", "*in*4", true, '\0', false},
        {"dsp.input3", "dsp.input3", true, '\0', true},
        {"dsp.input3", "dsp.input", true, '\0', false},
        {"dsp.in", "dsp.input", true, '\0', false},
        {"dsp.x", "DSP.*", true, '\0', false},
        {"dsp.x", "DSP.*", false, '\0', true},
        {"DSP.X", "dsp.x", false, '\0', true},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"x", "", true, '\0', false},
        {"abc", "a**c", true, '\0', true},
        {"xyz;qrs", "x*z", true, ';', true},
        {"xyz;qrs", "x*s", true, ';', false},
        {"xyz", "x*z;ignored", true, ';', true},
        {nullptr, "*", true, '\0', true},
        // Needs the first "*" to give back characters after a partial match of
        // the segment that follows it.
        {"aab", "*ab", true, '\0', true},
        {"aaabXaabY", "*aab*X*Y", true, '\0', true},
        {"aaabXaab", "*aab*X*Y", true, '\0', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrMatchWildcard(c.text, c.pattern, c.caseSensitive, c.terminator), c.matches)
            << "'" << (c.text ? c.text : "(null)") << "' against '" << c.pattern << "'";

    EXPECT_TRUE(StrHasWildcard("dsp.*"));
    EXPECT_FALSE(StrHasWildcard("dsp.x"));
    EXPECT_FALSE(StrHasWildcard(nullptr));
}
