/*
 * Checks the functions that a keyword selects to reduce a sequence of numbers to one. Combine puts
 * the numbers into value objects and hands the chosen function an iterator over them.
 */
#include "Orvex/DataModel/Objects/CombineFunctions.h"

#include "Orvex/Core/Containers/StdConstIterator.h"

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <vector>

using namespace Orvex::DataModel::Objects;

namespace {

using CValue = Orvex::Core::TValue<float>;

class CValueAccess
{
public:
    // The iterator gets the address of the list element itself, so the list has to outlive the
    // walk.
    static const CValue* Convert(const CValue& value) { return &value; }
};

float Combine(const char* keyword, const std::vector<float>& numbers)
{
    std::list<CValue> values;
    for (const float number : numbers)
        values.emplace_back(number);
    Orvex::Containers::TStdConstIterator<Orvex::Core::TIConstValue<float>, std::list<CValue>, CValueAccess> walk(
        values);
    return GetCombineFunction(keyword)(walk);
}

} // namespace

TEST(CombineFunctionsTests, EachKeywordCombinesAsItSays)
{
    // NaN compares false with everything, so max keeps the 1 and < gives 0. The minus keywords
    // negate the result, not the inputs: -max of 2 and 5 is -5, not -2. Comparisons give 1 or 0.
    // Null and an unknown keyword fall back to the mean, (2 + 4) / 2 = 3.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* keyword;
        std::vector<float> values;
        float expected;
    } cases[] = {
        {"max", {2.0f, 5.0f, 3.0f}, 5.0f},
        {"max", {}, 0.0f},
        {"max", {1.0f, nan}, 1.0f},
        {"min", {2.0f, -5.0f, 3.0f}, -5.0f},
        {"min", {}, 0.0f},
        {"mean", {2.0f, 4.0f}, 3.0f},
        {"mean", {}, 0.0f},
        {"-max", {2.0f, 5.0f}, -5.0f},
        {"-min", {2.0f, 5.0f}, -2.0f},
        {"-mean", {2.0f, 4.0f}, -3.0f},
        {"<", {1.0f, 2.0f, 3.0f}, 1.0f},
        {"<", {1.0f, 1.0f}, 0.0f},
        {"<=", {1.0f, 1.0f, 2.0f}, 1.0f},
        {"<=", {2.0f, 1.0f}, 0.0f},
        {">", {3.0f, 2.0f}, 1.0f},
        {">", {3.0f, 3.0f}, 0.0f},
        {">=", {3.0f, 3.0f}, 1.0f},
        {">=", {1.0f, 3.0f}, 0.0f},
        {"=", {2.0f, 2.0f, 2.0f}, 1.0f},
        {"=", {2.0f, 2.0f, 1.0f}, 0.0f},
        {"=", {7.0f}, 1.0f},
        {"<", {1.0f, nan}, 0.0f},
        {nullptr, {2.0f, 4.0f}, 3.0f},
        {"average", {2.0f, 4.0f}, 3.0f},
    };
    // A null keyword is replaced in the message, since a null C string must not be streamed.
    for (const auto& c : cases)
        EXPECT_EQ(Combine(c.keyword, c.values), c.expected) << (c.keyword != nullptr ? c.keyword : "(null)");
}
