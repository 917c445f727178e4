/*
 * Reduces a list of floats to one, as an extreme, a mean or a test of neighbouring values.
 * GetCombineFunction turns a keyword into one of the functions; these pass a comparison to the
 * helpers Extreme and AllPairs, or walk the list themselves for the mean. Each walk rewinds the
 * caller's iterator with First and leaves it at another position.
 */
#include "Orvex/DataModel/Objects/CombineFunctions.h"

#include <cstring>
#include <functional>

namespace Orvex::DataModel::Objects {

namespace {

/// The value that wins every comparison `beats` against the ones before it.
template <class Beats>
float Extreme(IConstFloatValues& values, Beats beats)
{
    values.First();
    if (values.IsEnd())
        return 0.0f;
    // Starting from the first value rather than 0 keeps all-negative lists right: -3 and -7 have
    // the maximum -3. Both callers compare strictly, so of equal values the earlier stays, and so
    // does a leading NaN, which nothing beats.
    float extreme = values.Get().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        const float value = values.Get().GetValue();
        if (beats(value, extreme))
            extreme = value;
    }
    return extreme;
}

/// 1 when `holds` is true of every value and the next one, else 0.
template <class Holds>
float AllPairs(IConstFloatValues& values, Holds holds)
{
    values.First();
    if (values.IsEnd())
        return 1.0f;
    float previous = values.Get().GetValue();
    for (values.Next(); !values.IsEnd(); values.Next())
    {
        const float value = values.Get().GetValue();
        // Testing neighbours is enough, because the orderings used here carry over from pair to
        // pair. With less, the list 1, 2, 2 fails at its second pair and gives 0; with less_equal
        // it gives 1.
        if (!holds(previous, value))
            return 0.0f;
        previous = value;
    }
    return 1.0f;
}

} // namespace

float CombineMax(IConstFloatValues& values)
{
    return Extreme(values, std::greater<float>());
}

float CombineMin(IConstFloatValues& values)
{
    return Extreme(values, std::less<float>());
}

float CombineMean(IConstFloatValues& values)
{
    float sum = 0.0f;
    int count = 0;
    for (values.First(); !values.IsEnd(); values.Next())
    {
        sum += values.Get().GetValue();
        ++count;
    }
    // The count is tested first to avoid dividing by zero for an empty list; 1, 2 and 6 give 9 / 3
    // = 3.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float CombineNegatedMax(IConstFloatValues& values)
{
    // Negates the result, not the inputs: 2 and 5 give -5, whereas the maximum of -2 and -5 would
    // be -2.
    return -CombineMax(values);
}

float CombineNegatedMin(IConstFloatValues& values)
{
    return -CombineMin(values);
}

float CombineNegatedMean(IConstFloatValues& values)
{
    return -CombineMean(values);
}

float CombineIncreasing(IConstFloatValues& values)
{
    return AllPairs(values, std::less<float>());
}

float CombineNonDecreasing(IConstFloatValues& values)
{
    return AllPairs(values, std::less_equal<float>());
}

float CombineDecreasing(IConstFloatValues& values)
{
    return AllPairs(values, std::greater<float>());
}

float CombineNonIncreasing(IConstFloatValues& values)
{
    return AllPairs(values, std::greater_equal<float>());
}

float CombineEqual(IConstFloatValues& values)
{
    return AllPairs(values, std::equal_to<float>());
}

CombineFunction GetCombineFunction(const char* keyword)
{
    static const struct
    {
        const char* keyword;
        CombineFunction function;
    } functions[] = {
        {"max", CombineMax},          {"min", CombineMin},          {"mean", CombineMean},
        {"-max", CombineNegatedMax},  {"-min", CombineNegatedMin},  {"-mean", CombineNegatedMean},
        {"<", CombineIncreasing},     {"<=", CombineNonDecreasing}, {">", CombineDecreasing},
        {">=", CombineNonIncreasing}, {"=", CombineEqual},
    };
    // strcmp needs a non-null string, so null skips the search and takes the fallback below.
    if (keyword != nullptr)
    {
        for (const auto& entry : functions)
        {
            // The match is exact and case-sensitive: "Max" finds no entry and ends up as the mean.
            if (std::strcmp(entry.keyword, keyword) == 0)
                return entry.function;
        }
    }
    return CombineMean;
}

} // namespace Orvex::DataModel::Objects
