/*
 * Pins down the reading and writing rules of the vectors that carry parameter values: two that
 * hold their own floats, fixed or resizable, a window on part of another vector, and a
 * concatenation of two. `ValuesOf` flattens any of them through the common interface, so one
 * comparison checks count and contents together.
 */
#include "Orvex/Audio/DSP/ConstParamsValuesMux.h"
#include "Orvex/Audio/DSP/DynamicParamsValues.h"
#include "Orvex/Audio/DSP/ParamsValues.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvex::Audio::DSP;

namespace {

std::vector<float> ValuesOf(const Orvex::Containers::IConstValueVector<float>& values)
{
    std::vector<float> result;
    for (int i = 0; i < values.GetCount(); ++i)
        result.push_back(values.GetValue(i));
    return result;
}

} // namespace

TEST(ParamsValuesTests, FixedValuesReadZeroAndIgnoreWritesOutsideTheirRange)
{
    const float initial[] = {1, 2, 3};
    CParamsValues values(3, initial);
    // Index 3 is one past the end and -1 is before the start. Both writes are dropped, so only the
    // 5 written at index 1 shows below.
    values.SetValue(3, 9.0f);
    values.SetValue(-1, 9.0f);
    values.SetValue(1, 5.0f);
    EXPECT_EQ(ValuesOf(values), (std::vector<float>{1, 5, 3}));
    EXPECT_EQ(values.GetValue(3), 0.0f);
    EXPECT_EQ(values.GetValue(-1), 0.0f);

    EXPECT_EQ(ValuesOf(CParamsValues(2, nullptr)), (std::vector<float>{0, 0}));
    // A count of zero or less gives an empty vector even when initial values are supplied.
    for (int count : {0, -4})
    {
        const CParamsValues none(count, initial);
        EXPECT_EQ(none.GetCount(), 0) << count;
        EXPECT_EQ(none.GetValue(0), 0.0f) << count;
    }
}

TEST(ParamsValuesTests, CopiesTakeEveryValue)
{
    const float initial[] = {1, 2};
    const CParamsValues values(2, initial);
    const CParamsValues copy(values);
    EXPECT_EQ(ValuesOf(copy), (std::vector<float>{1, 2}));
    // The copy takes its length from the window, not from the vector behind it: one value,
    // starting at index 1.
    const CConstParamsValuesDeMux window(values, 1, 1);
    EXPECT_EQ(ValuesOf(CParamsValues(window)), (std::vector<float>{2}));
}

TEST(ParamsValuesTests, AWindowPresentsPartOfItsSourceAndNeverWrites)
{
    const float initial[] = {10, 11, 12, 13};
    const CParamsValues source(4, initial);
    CConstParamsValuesDeMux window(source, 1, 3);
    EXPECT_EQ(ValuesOf(window), (std::vector<float>{11, 12, 13}));
    // Index 0 of the window is index 1 of the source, so that is where a write passed through
    // would appear.
    window.SetValue(0, 99.0f);
    EXPECT_EQ(source.GetValue(1), 11.0f);
    EXPECT_EQ(CConstParamsValuesDeMux(source, 0, -1).GetCount(), 0);
    EXPECT_EQ(CConstParamsValuesDeMux(source, 3, 0).GetCount(), 0);
}

TEST(ParamsValuesTests, AConcatenationAsksItsSourcesOnEveryCall)
{
    const float three[] = {1, 2, 3};
    const float two[] = {4, 5};
    const CParamsValues first(3, three);
    const CParamsValues second(2, two);
    CConstParamsValuesMux both(first, second);
    EXPECT_EQ(both.GetCount(), 5);
    EXPECT_EQ(both.GetValue(3), 4.0f) << "element 0 of the second";
    // Swapping the sources moves the boundary from index 3 to index 2 without building a new
    // object.
    both.SetSources(second, first);
    EXPECT_EQ(ValuesOf(both), (std::vector<float>{4, 5, 1, 2, 3}));
}

TEST(ParamsValuesTests, ResizableValuesKeepWhatRemains)
{
    CDynamicParamsValues values(4, nullptr);
    EXPECT_EQ(values.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        values.SetValue(i, static_cast<float>(i + 1));
    // Shrinking to 2 gives up the 3 and the 4. Growing again must show 0 at index 2, not the old
    // 3.
    values.Resize(2, false);
    values.Resize(3, false);
    EXPECT_EQ(ValuesOf(values), (std::vector<float>{1, 2, 0}));
    const CDynamicParamsValues copy(values);
    EXPECT_EQ(ValuesOf(copy), ValuesOf(values));
}
