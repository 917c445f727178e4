#pragma once

#include <string>

namespace Orvex::Tests {

/// How often `part` stands in `text`, overlapping runs counted; 0 for an
/// empty `part`.
inline int CountOccurrences(const std::string& text, const std::string& part)
{
    if (part.empty())
        return 0;
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace Orvex::Tests
