#include "Orvex/Core/Serialization/ListItems.h"

#include <algorithm>
#include <cstring>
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
    if (length == 0 || length > MostIndexDigits || (digits[0] == '0' && length > 1))
        return false;
    long long value = 0;
    for (const char* digit = digits; *digit != '\0'; ++digit)
    {
        if (*digit < '0' || *digit > '9')
            return false;
        value = value * 10 + (*digit - '0');
    }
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

Core::CCharString NameListCount(const char* list, long long count, std::size_t held)
{
    const std::string name = std::string(list) + " count " + std::to_string(count) + " (holds " +
                             std::to_string(held) + (held == 1 ? " item)" : " items)");
    return Core::CCharString(name.c_str());
}

} // namespace Orvex::Serialization
