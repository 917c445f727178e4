#pragma once

#include <string>

namespace Orvex::SkinEngine::Testing {

/// `unit` written `count` times, for formulas nested or chained to the
/// builder's limits.
inline std::string Repeat(const std::string& unit, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += unit;
    return result;
}

} // namespace Orvex::SkinEngine::Testing
