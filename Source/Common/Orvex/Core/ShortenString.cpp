/*
 * Shortens a text in stages, from mild to harsh, and stops once the limit is met. ShortenString
 * leaves the work to RemoveSpaces when dropping spaces is enough; otherwise it splits the text
 * into words, runs the passes over them with one shared count of characters still to go, and joins
 * the words without spaces. The passes differ only in the visiting order and the test they hand to
 * DropCharacters.
 */
#include "Orvex/Core/ShortenString.h"

#include "Orvex/Core/CharStringTokenizer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Orvex::Core {

namespace {

bool IsPunctuation(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // The range test comes first because the answer of ispunct above 127 depends on the locale.
    return u < 128 && std::ispunct(u) && c != '(' && c != ')';
}

bool IsVowel(char c)
{
    // strchr also finds the terminating NUL of its list, so a NUL has to be ruled out beforehand.
    return c != '\0' && std::strchr("aeiouy", c) != nullptr;
}

bool IsLowerCaseLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

/// Visits the characters of `word` at the positions of `order`, in that order,
/// dropping those that `drops` (word as it was, index) selects while the
/// excess is above zero; every other character keeps its place.
template <typename TDrops>
int DropCharacters(CCharString& word, int excess, const std::vector<int>& order, TDrops drops)
{
    // The tests see this untouched copy, so a drop never changes what a neighbour is compared
    // with.
    const CCharString original(word);
    std::vector<bool> dropped(std::size_t(original.GetLength()), false);
    for (const int index : order)
    {
        if (excess <= 0)
            break;
        if (drops(original.GetString(), index))
        {
            dropped[std::size_t(index)] = true;
            --excess;
        }
    }
    CCharString kept;
    for (int index = 0; index < original.GetLength(); ++index)
        if (!dropped[std::size_t(index)])
            kept.AppendChars(original.GetString() + index, 1);
    word = kept;
    return excess;
}

/// Positions from the last character of a word of `length` characters to the first.
std::vector<int> FromLastToFirst(int length)
{
    std::vector<int> order;
    for (int index = length - 1; index >= 0; --index)
        order.push_back(index);
    return order;
}

using WordPass = int (*)(CCharString&, int);

} // namespace

CCharString ShortenString(const CCharString& text, int maxLength)
{
    maxLength = std::max(maxLength, 0);
    const int excess = text.GetLength() - maxLength;
    if (excess < 0)
        return text;
    // "ab cd ef" with a limit of 7 has an excess of 1 and 2 spaces, so closing the right-most gap
    // is enough: "ab cdef".
    const int spaces = text.CountOccurrences(" ");
    if (excess - spaces <= 0)
        return RemoveSpaces(text, maxLength);

    // Joining drops all spaces, so they are counted off in advance. "Big Room Verb" with a limit
    // of 8 has an excess of 5 and 2 spaces, which leaves 3: the vowel pass takes one from "Verb"
    // and two from "Room", giving "BigRmVrb".
    int remaining = excess - spaces;
    std::vector<CCharString> words;
    SplitWords(text, words);
    const WordPass passes[] = {ShortenWordsDropPunctuation, ShortenWordsDropVowels, ShortenWordsDropDoubles,
                               ShortenWordsDropLowerCase};
    for (const WordPass pass : passes)
    {
        // A pass goes through all words before the next, harsher one starts.
        for (auto word = words.rbegin(); word != words.rend() && remaining > 0; ++word)
            remaining = pass(*word, remaining);
        if (remaining <= 0)
            break;
    }

    CCharString joined;
    for (const CCharString& word : words)
        joined.AppendString(word);
    // The joined text is now longer than the limit by exactly the remaining count, since each
    // character dropped was counted once: "ABCDEF" with a limit of 4 loses nothing in the passes
    // and is cut to "ABCD".
    if (remaining > 0)
        joined.Truncate(joined.GetLength() - remaining);
    return joined;
}

CCharString RemoveSpaces(const CCharString& text, int maxLength)
{
    int toRemove = text.GetLength() - maxLength;
    CCharString result;
    CCharStringTokenizer tokens(text, ' ');
    tokens.Last();
    if (tokens.IsEnd())
        return result;
    result = tokens.GetToken();
    // Working from the last token to the first closes the right-most gaps; once the count is used
    // up, each further gap gets its space back.
    for (tokens.Previous(); !tokens.IsEnd(); tokens.Previous())
    {
        if (toRemove > 0)
            --toRemove;
        else
            result.Insert(" ", 0);
        result.Insert(tokens.GetToken().GetString(), 0);
    }
    return result;
}

void SplitWords(const CCharString& text, std::vector<CCharString>& words)
{
    CCharStringTokenizer tokens(text, ' ');
    for (tokens.First(); !tokens.IsEnd(); tokens.Next())
        if (!tokens.GetToken().IsEmpty())
            words.push_back(tokens.GetToken());
}

int ShortenWordsDropPunctuation(CCharString& word, int excess)
{
    return DropCharacters(word, excess, FromLastToFirst(word.GetLength()),
                          [](const char* original, int index) { return IsPunctuation(original[index]); });
}

int ShortenWordsDropVowels(CCharString& word, int excess)
{
    return DropCharacters(word, excess, FromLastToFirst(word.GetLength()),
                          [](const char* original, int index) { return index > 0 && IsVowel(original[index]); });
}

int ShortenWordsDropDoubles(CCharString& word, int excess)
{
    return DropCharacters(word, excess, FromLastToFirst(word.GetLength()), [](const char* original, int index) {
        return index > 0 && original[index] == original[index - 1];
    });
}

int ShortenWordsDropLowerCase(CCharString& word, int excess)
{
    const int length = word.GetLength();
    std::vector<int> order;
    // The last character is held back: "Delay" is visited at 3, 2, 1 and then 4, so an excess of 2
    // leaves "Dey".
    for (int index = length - 2; index >= 1; --index)
        order.push_back(index);
    if (length >= 2)
        order.push_back(length - 1);
    return DropCharacters(word, excess, order, [](const char* original, int index) {
        return index > 0 && (IsLowerCaseLetter(original[index]) || IsPunctuation(original[index]));
    });
}

} // namespace Orvex::Core
