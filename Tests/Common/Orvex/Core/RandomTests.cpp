#include "Orvex/Core/Random.h"

#include <gtest/gtest.h>

namespace Orvex::Core {
namespace {

TEST(RandomTests, ValuesStayWithinTheRange)
{
    Random::Init();
    for (int i = 0; i < 1000; ++i)
    {
        const float value = Random::GetFloat(-24.0f, 24.0f);
        EXPECT_GE(value, -24.0f);
        EXPECT_LE(value, 24.0f);
    }
}

// Two seedings right after one another fall within one tick of the processor
// clock; they must still not repeat the same values.
TEST(RandomTests, SeedingTwiceInARowStartsAnotherSequence)
{
    Random::Init();
    const float first = Random::GetFloat(0.0f, 1.0f);
    Random::Init();
    const float second = Random::GetFloat(0.0f, 1.0f);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace Orvex::Core
