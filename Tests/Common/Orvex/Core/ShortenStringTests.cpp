/*
 * Runs ShortenString and its helpers over tables of literal texts and compares the results
 * exactly. One test takes whole texts through every stage, from spaces to the final cut. The next
 * calls single word passes directly, since a full run hides what each one leaves over. The last
 * covers splitting and space removal alone.
 */
#include "Orvex/Core/ShortenString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvex::Core::CCharString;

namespace {

struct ShortenCase
{
    const char* text;
    int maxLength;
    const char* expected;
};

struct WordPassCase
{
    // Edits the word in place and returns the excess still to be removed, so the result of one
    // pass can feed the next.
    int (*pass)(CCharString&, int);
    const char* word;
    int excess;
    const char* expectedWord;
    int expectedExcess;
};

} // namespace

TEST(ShortenStringTests, FitsTextsIntoTheirMaximumLength)
{
    // "VL Zuroravo Quillon" to 16 has 19 characters: the two spaces go, then one vowel, the "o" of
    // the last word.
    const ShortenCase cases[] = {
        // Texts that fit come back as they are, spaces and all.
        {"Velmora's Zuroravo Quillon", 31, "Velmora's Zuroravo Quillon"},
        {"Velmora's Zuroravo Quillon", 26, "Velmora's Zuroravo Quillon"},
        {" a  b ", 10, " a  b "},
        {"", 0, ""},
        // Spaces alone absorb the excess: the right-most go.
        {"Velmora's Zuroravo Quillon", 25, "Velmora's ZuroravoQuillon"},
        {"Velmora's Zuroravo Quillon", 24, "Velmora'sZuroravoQuillon"},
        {"a  b c", 4, "a bc"},
        {"     ", 2, "  "},
        // Every space goes; the passes work from the last word and its last character.
        {"VL Zuroravo Quillon", 16, "VLZuroravoQuilln"},
        {"VL Zuroravo Quillon", 8, "VLZrvQln"},
        {"Don't-stop now!", 12, "Don'tstopnow"},
        {"'Tis", 3, "Tis"},
        {"eau", 1, "e"},
        // Parentheses, capitals and first characters survive the lower-case pass.
        {"(Stereo) Mix", 5, "(St)M"},
        {"Abcd", 2, "Ad"},
        // Capitals and digits go only as repeats of the character before them...
        {"AAB 1122", 4, "AB12"},
        // ...or by the final cut.
        {"ABCDEFGH IJ", 4, "ABCD"},
        {"abc", -1, ""},
    };
    for (const ShortenCase& c : cases)
    {
        const CCharString shortened = Orvex::Core::ShortenString(c.text, c.maxLength);
        EXPECT_STREQ(shortened.GetString(), c.expected) << '"' << c.text << "\" to " << c.maxLength;
        // A negative maximum still yields an empty text of length 0, hence the clamp.
        EXPECT_LE(shortened.GetLength(), std::max(c.maxLength, 0)) << c.text;
    }
}

TEST(ShortenStringTests, WordPassesStopTheMomentTheExcessIsGone)
{
    using namespace Orvex::Core;
    // "Quillon" with excess 5 loses u, i and o, so 2 is returned. "abcd" with excess 1 becomes
    // "abd": the final letter outlasts the one before it.
    const WordPassCase cases[] = {
        {ShortenWordsDropPunctuation, "a.b,c", 1, "a.bc", 0}, {ShortenWordsDropPunctuation, "(a)", 3, "(a)", 3},
        {ShortenWordsDropVowels, "Quillon", 5, "Qlln", 2},    {ShortenWordsDropVowels, "Quillon", 1, "Quilln", 0},
        {ShortenWordsDropDoubles, "Qlln", 1, "Qln", 0},       {ShortenWordsDropDoubles, "aaaa", 5, "a", 2},
        {ShortenWordsDropLowerCase, "Zrv", 5, "Z", 3},        {ShortenWordsDropLowerCase, "abcd", 1, "abd", 0},
        {ShortenWordsDropLowerCase, "x", 1, "x", 1},          {ShortenWordsDropVowels, "Quillon", 0, "Quillon", 0},
    };
    for (const WordPassCase& c : cases)
    {
        CCharString word(c.word);
        EXPECT_EQ(c.pass(word, c.excess), c.expectedExcess) << c.word;
        EXPECT_STREQ(word.GetString(), c.expectedWord) << c.word;
    }
}

TEST(ShortenStringTests, SplitsWordsAndRemovesTheRightMostSpaces)
{
    std::vector<CCharString> words;
    Orvex::Core::SplitWords("  one two  three ", words);
    // Stops here on a wrong count, as the indexing below needs three words. Leading, doubled and
    // trailing spaces must produce no empty ones.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_STREQ(words[0].GetString(), "one");
    EXPECT_STREQ(words[2].GetString(), "three");

    // The number is the length to reach, not how many spaces to drop: 5 characters become 3.
    EXPECT_STREQ(Orvex::Core::RemoveSpaces(" a b ", 3).GetString(), " ab");
    EXPECT_STREQ(Orvex::Core::RemoveSpaces(" a b ", 5).GetString(), " a b ");
    EXPECT_STREQ(Orvex::Core::RemoveSpaces("", 0).GetString(), "");
}
