/*
 * Finds which items a list really holds by parsing their names, and reads its count item apart
 * from that, so the two can be compared and their differences put into words. The count is taken
 * as text where the stream gives one, else as a kept number turned into text.
 */
#include "Orvex/Core/Serialization/ListItems.h"

#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/StreamItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Orvex::Serialization {

namespace {

/// More digits than any list holds items, few enough for a long long.
constexpr std::size_t MostIndexDigits = 18;

} // namespace

bool ReadListItemIndex(const char* name, const char* base, long long& index)
{
    const std::size_t baseLength = std::strlen(base);
    if (std::strncmp(name, base, baseLength) != 0)
        return false;
    const char* digits = name + baseLength;
    const std::size_t length = std::strlen(digits);
    // The length is checked before any arithmetic: 18 digits stay below the largest long long, so
    // the sum cannot overflow. Refusing leading zeros leaves each index a single spelling.
    if (length == 0 || length > MostIndexDigits || (digits[0] == '0' && length > 1))
        return false;
    long long value = 0;
    for (const char* digit = digits; *digit != '\0'; ++digit)
    {
        if (*digit < '0' || *digit > '9')
            return false;
        // For "param12" with base "param" the value goes from 0 to 1 to 12.
        value = value * 10 + (*digit - '0');
    }
    // Set only once the whole name has passed, so a refused name leaves the caller's index as it
    // was.
    index = value;
    return true;
}

std::vector<long long> ReadHeldListIndices(const IReadDataStream& list, const char* base)
{
    std::vector<long long> indices;
    list.ForEachItemName([&indices, base](const char* name) {
        long long index = 0;
        if (ReadListItemIndex(name, base, index))
            indices.push_back(index);
    });
    // std::unique removes only neighbouring duplicates, so sorting has to come first: 5, 2, 5
    // becomes 2, 5, 5 and then 2, 5.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

Core::CCharString NameListPlaces(const char* list, long long first, long long last)
{
    std::string name = list;
    if (first == last)
        name += " item " + std::to_string(first);
    else
        name += " items " + std::to_string(first) + " to " + std::to_string(last);
    return Core::CCharString(name.c_str());
}

CListCount::CListCount(const IReadDataStream& list, const char* name)
{
    char* text = nullptr;
    if (list.Read(name, text))
    {
        const std::unique_ptr<char[]> owned(text);
        m_Present = true;
        m_Text = CFiniteNumbersReadStream::TrimSpace(text != nullptr ? text : "");
        // A text that is no number, such as "abc", still counts as present and keeps its text,
        // while the value stays 0.
        m_Number = CFiniteNumbersReadStream::ParseFinite(m_Text.c_str(), m_Value);
        return;
    }
    // A stream in memory keeps a number as a number.
    int whole = 0;
    double kept = 0.0;
    if (list.Read(name, whole))
        kept = whole;
    else if (!list.Read(name, kept))
    {
        // Neither a text nor a number could be read, so the probe only settles whether an item of
        // another kind has the name.
        CItemProbe probe;
        list.Read(name, probe);
        m_Present = probe.IsFound();
        return;
    }
    m_Present = true;
    // An infinity or NaN leaves the item present, but with no number and an empty text.
    if (!std::isfinite(kept))
        return;
    m_Number = true;
    m_Value = kept;
    char digits[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, so 3.0 gives "3"; 32 characters hold any double. It adds no terminating zero, hence
    // the assignment by range.
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, kept);
    m_Text.assign(digits, written.ptr);
}

bool CListCount::IsWholeAndNotNegative() const
{
    // Negative zero passes, as it compares equal to 0.0; 2.5 fails because its truncation is 2.
    return m_Number && m_Value >= 0.0 && std::trunc(m_Value) == m_Value;
}

Core::CCharString NameListCount(const char* list, const CListCount& count, std::size_t held)
{
    const std::string name = std::string(list) + " count " + count.GetText() + " (holds " + std::to_string(held) +
                             (held == 1 ? " item)" : " items)");
    return Core::CCharString(name.c_str());
}

} // namespace Orvex::Serialization
