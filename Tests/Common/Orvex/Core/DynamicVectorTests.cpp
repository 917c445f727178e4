/*
 * Checks the growth strategies by themselves and then the dynamic vectors that use them. A
 * strategy turns a wanted count and the present capacity into a new capacity; the vector applies
 * it on Append and SetSize, and the tests read the outcome from the capacity and the surviving
 * elements.
 */
#include "Orvex/Core/DynamicVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::Core {
namespace {

TEST(GrowthStrategy, ExponentialCapacities)
{
    struct Case
    {
        int count;
        int capacity;
        int expected;
    };
    // Every result is a multiple of 4. A full block of 12 that needs 13 goes to 20, while 100 from
    // 8 lands on 100. A block of 20 stays for 13 elements and drops to 12 for 12.
    const Case cases[] = {
        {1, 0, 4},  {5, 4, 8}, {9, 8, 12},    {13, 12, 20}, {13, 20, 20}, {12, 20, 12},
        {0, 20, 0}, {0, 0, 0}, {100, 8, 100}, {21, 32, 32}, {20, 32, 20},
    };
    const CExpGrowthStrategy growth;
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, growth.GetNewCapacity(c.count, c.capacity))
            << "count " << c.count << ", capacity " << c.capacity;
}

TEST(GrowthStrategy, StepCapacities)
{
    const CStepGrowthStrategy growth(1);
    EXPECT_EQ(1, growth.GetNewCapacity(1, 0));
    EXPECT_EQ(5, growth.GetNewCapacity(5, 4));
    EXPECT_EQ(9, growth.GetNewCapacity(9, 4));
    EXPECT_EQ(5, growth.GetNewCapacity(4, 5)); // one below keeps the block
    EXPECT_EQ(3, growth.GetNewCapacity(3, 5)); // further below shrinks exactly
}

TEST(DynamicVector, KeepsContentsOnGrowthWhileTheNoCopyFormDropsThem)
{
    TDynamicVector<std::string, CStepGrowthStrategy> kept(0, CStepGrowthStrategy(1));
    for (int i = 0; i < 5; ++i)
    {
        kept.Append(std::to_string(i));
        EXPECT_EQ(i + 1, kept.GetCapacity()) << "step 1 grows by exactly one";
    }
    // Each append moved the earlier strings to a new block, so the first and the last together
    // show that they were carried over.
    EXPECT_EQ("0", kept[0]);
    EXPECT_EQ("4", kept[4]);

    kept.SetSize(4, true);
    EXPECT_EQ(5, kept.GetCapacity()) << "one below the capacity keeps the block";
    kept.SetSize(2, true);
    EXPECT_EQ(2, kept.GetCapacity());
    EXPECT_EQ("1", kept[1]);

    TNCDynamicVector<std::string, CStepGrowthStrategy> dropped(2, CStepGrowthStrategy(1));
    dropped[0] = "a";
    dropped.SetSize(3, false);
    EXPECT_EQ("", dropped[0]) << "the no-copy form starts a fresh block";
}

TEST(DynamicVector, ShrinksOnlyOnRequestAndFreesAtZero)
{
    TDynamicVector<int> vector;
    vector.SetSize(30, false);
    EXPECT_EQ(32, vector.GetCapacity());
    // The second argument permits shrinking: 10 elements stay in the block of 32 with false and
    // move to one of 12 with true.
    vector.SetSize(10, false);
    EXPECT_EQ(32, vector.GetCapacity());
    vector.SetSize(10, true);
    EXPECT_EQ(12, vector.GetCapacity());
    vector.SetSize(0, true);
    EXPECT_EQ(0, vector.GetCapacity());
    EXPECT_EQ(nullptr, vector.GetData());
}

TEST(DynamicVector, AppendOfOwnElementAndRemoveAt)
{
    TDynamicVector<std::string, CStepGrowthStrategy> vector(0, CStepGrowthStrategy(1));
    vector.Append("first");
    vector.Append(vector[0]); // reallocates while the source lives in the old block
    vector.Append("third");
    EXPECT_EQ("first", vector[1]);

    vector.RemoveAt(0);
    // Only indices 0 and 1 are left, so removing at 7 must change nothing.
    vector.RemoveAt(7);
    ASSERT_EQ(2, vector.GetCount());
    EXPECT_EQ("first", vector[0]);
    EXPECT_EQ("third", vector[1]);
}

TEST(DynamicVector, CopiesAreIndependent)
{
    TDynamicVector<int> original;
    original.Append(1);
    original.Append(2);
    TDynamicVector<int> copy(original);
    copy[0] = 9;
    EXPECT_EQ(1, original[0]);
    EXPECT_EQ(2, copy.GetCount());
    // Assignment replaces the old elements, so the 9 written to the copy arrives here.
    original = copy;
    EXPECT_EQ(9, original[0]);
}

} // namespace
} // namespace Orvex::Core
