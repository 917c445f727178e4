#pragma once

// Two sets of named values told apart in a line: a state of hundreds of
// values that lost a few says which, and how many, where printing both maps
// would bury them.

#include <map>
#include <sstream>
#include <string>

namespace Orvex::Tests {

/// "" when `got` holds what `expected` holds; else how many of `expected`'s
/// values `got` lacks, holds otherwise, and holds besides, with the first
/// few of each ("k[1].p lost", "k.count 1 (expected 9)", "k[9].p 0 besides").
template <class Value>
std::string ValuesUnlike(const std::map<std::string, Value>& got, const std::map<std::string, Value>& expected)
{
    constexpr int Shown = 4;
    int lost = 0;
    int differ = 0;
    int besides = 0;
    std::ostringstream named;
    const auto name = [&named](int count, const std::string& text) {
        if (count <= Shown)
            named << ", " << text;
    };
    for (const auto& [id, value] : expected)
    {
        const auto found = got.find(id);
        if (found == got.end())
            name(++lost, id + " lost");
        else if (!(found->second == value))
        {
            std::ostringstream text;
            text << id << " " << found->second << " (expected " << value << ")";
            name(++differ, text.str());
        }
    }
    for (const auto& [id, value] : got)
    {
        if (expected.count(id) == 0)
        {
            std::ostringstream text;
            text << id << " " << value << " besides";
            name(++besides, text.str());
        }
    }
    if (lost == 0 && differ == 0 && besides == 0)
        return "";
    std::ostringstream line;
    line << lost << " of " << expected.size() << " values lost, " << differ << " differ, " << besides << " besides"
         << named.str();
    return line.str();
}

} // namespace Orvex::Tests
