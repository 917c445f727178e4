/*
 * Searches, compares, parses and wildcard-matches C strings, with null input handled in each
 * function. The searches return an index or -1, and the number readers return how many characters
 * they consumed, so a caller can continue after the number. Parsing of doubles shares one
 * process-wide locale object, and matching relies on the small helpers for the end test and case
 * folding.
 */
#include "Orvex/Core/Utilities/StringFunctions.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Orvex::CoreUtilities {

namespace {

bool IsAtEnd(const char* position, char terminator)
{
    return *position == '\0' || *position == terminator;
}

/// The "C" locale's number format, made once for the process: numbers in
/// stored state, skins, formulas and typed texts use "." whatever locale the
/// host application has set.
class CClassicNumbers
{
public:
    // newlocale gives 0 on failure; Read then falls back to strtod, which follows the current
    // locale.
    CClassicNumbers() : m_Locale(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {}
    ~CClassicNumbers()
    {
        if (m_Locale != static_cast<locale_t>(0))
            freelocale(m_Locale);
    }
    // A copy would free the same locale twice.
    CClassicNumbers(const CClassicNumbers&) = delete;
    CClassicNumbers& operator=(const CClassicNumbers&) = delete;

    double Read(const char* text, char** end) const
    {
        return m_Locale != static_cast<locale_t>(0) ? strtod_l(text, end, m_Locale) : std::strtod(text, end);
    }

private:
    locale_t m_Locale;
};

char FoldAsciiCase(char c)
{
    // Only A to Z change, so the bytes of multi-byte characters compare exactly and no locale is
    // involved.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameCharacter(char a, char b, bool caseSensitive)
{
    return caseSensitive ? a == b : FoldAsciiCase(a) == FoldAsciiCase(b);
}

} // namespace

int StrLength(const char* text)
{
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

bool StrEquals(const char* a, const char* b)
{
    // Null equals only null, not the empty string.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

int StrFindChar(const char* text, char c, int from)
{
    const int length = StrLength(text);
    if (text == nullptr || from < 0 || from > length)
        return -1;
    // The range includes the NUL, so searching for '\0' finds the index equal to the length.
    for (int i = from; i <= length; ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int StrReverseFindChar(const char* text, char c, int from)
{
    if (text == nullptr)
        return -1;
    const int length = StrLength(text);
    // A start of 0 or less, or past the end, means searching from the end, the NUL included.
    if (from <= 0 || from > length)
        from = length;
    for (int i = from; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

int StrFindFirstOf(const char* text, const char* characters, int start)
{
    if (start < 0 || start >= StrLength(text))
        return -1;
    // The result counts from `start`: "a,b;c" searched for ";" from 2 gives 1. Without a hit it is
    // the length of the rest.
    return static_cast<int>(std::strcspn(text + start, characters != nullptr ? characters : ""));
}

int StrToInt(const char* text, int& out, int base)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    // Clamps where long is wider than int: "3000000000" gives 2147483647 and the result is still
    // 10 characters. Text without a number gives 0 for both.
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    return static_cast<int>(end - text);
}

int StrToDouble(const char* text, double& out)
{
    if (text == nullptr)
        return 0;
    static const CClassicNumbers numbers;
    char* end = nullptr;
    out = numbers.Read(text, &end);
    return static_cast<int>(end - text);
}

bool StrHasWildcard(const char* text)
{
    return text != nullptr && std::strchr(text, '*') != nullptr;
}

bool StrMatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
    const char* t = text != nullptr ? text : "";
    const char* p = pattern != nullptr ? pattern : "";
    // Only the last "*" needs to be retried at later text positions: whatever
    // came before it has matched as early as possible, which leaves the most
    // text for the rest.
    const char* afterStar = nullptr;
    const char* starMatchEnd = nullptr;
    while (!IsAtEnd(t, terminator))
    {
        // Tested before the literal comparison, so a "*" in the pattern acts as a wildcard even
        // when the text has a "*" there.
        if (!IsAtEnd(p, terminator) && *p == '*')
        {
            ++p;
            if (IsAtEnd(p, terminator))
                return true;
            afterStar = p;
            starMatchEnd = t;
        }
        else if (!IsAtEnd(p, terminator) && SameCharacter(*t, *p, caseSensitive))
        {
            ++t;
            ++p;
        }
        else if (afterStar != nullptr)
        {
            p = afterStar;
            // Lets the star take one more character and retries the rest. With "abcbd" and "*bd",
            // the "b" at 1 fails on "c", the start moves to 2 and then 3, and "bd" matches there.
            t = ++starMatchEnd;
        }
        else
        {
            return false;
        }
    }
    // The text is used up, so only stars, which match nothing, may remain: "ab*" matches "ab". A
    // later retry would have even less text.
    while (!IsAtEnd(p, terminator) && *p == '*')
        ++p;
    return IsAtEnd(p, terminator);
}

} // namespace Orvex::CoreUtilities
