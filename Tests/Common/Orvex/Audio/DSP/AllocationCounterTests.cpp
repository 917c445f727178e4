#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using Orvex::Tests::CAllocationCounter;

namespace {

/// Keeps the compiler from folding a new and delete pair away.
std::vector<int>* volatile g_Escaped = nullptr;

} // namespace

TEST(AllocationCounterTests, CountsEveryNewAndDeleteOfThisThread)
{
    CAllocationCounter counter;
    EXPECT_EQ(counter.GetCount(), 0);
    g_Escaped = new std::vector<int>(8);
    EXPECT_EQ(counter.GetCount(), 2) << "the vector object and its elements";
    delete g_Escaped;
    EXPECT_EQ(counter.GetCount(), 4);
}
