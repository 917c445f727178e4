#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
const float NotANumber = std::numeric_limits<float>::quiet_NaN();
/// A NaN with the sign bit and payload bits set, as arithmetic can leave one.
const float NegativeNotANumber = -std::numeric_limits<float>::quiet_NaN();

/// Every finite kind of float: zeros of both signs, subnormals, the extremes.
const std::vector<float> FiniteKinds = {0.0f,    -0.0f,   FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN,
                                        FLT_MAX, -FLT_MAX, 1e30f,       -1.0f,        0.5f};
const std::vector<float> NonFiniteKinds = {Infinity, -Infinity, NotANumber, NegativeNotANumber};

TEST(NonFiniteTests, FindsEveryNonFiniteKindAtEveryPositionAndNothingPastTheCount)
{
    for (int count = 0; count <= 67; ++count)
    {
        // A NaN just past the samples: read past the count, it would show.
        std::vector<float> samples(static_cast<size_t>(count) + 1, NotANumber);
        for (int i = 0; i < count; ++i)
            samples[static_cast<size_t>(i)] = FiniteKinds[static_cast<size_t>(i) % FiniteKinds.size()];
        ASSERT_FALSE(HoldsNonFinite(samples.data(), count)) << count << " samples";
        for (int position = 0; position < count; ++position)
            for (const float kind : NonFiniteKinds)
            {
                std::vector<float> faulty = samples;
                faulty[static_cast<size_t>(position)] = kind;
                ASSERT_TRUE(HoldsNonFinite(faulty.data(), count)) << kind << " at " << position << " of " << count;
            }
    }
    EXPECT_FALSE(HoldsNonFinite(nullptr, 0));
    EXPECT_FALSE(HoldsNonFinite(&NotANumber, -1));
}

TEST(NonFiniteTests, NonFiniteSamplesBecomeSilenceAndFiniteOnesStay)
{
    for (const float kind : NonFiniteKinds)
        EXPECT_EQ(FiniteOrSilence(kind), 0.0f) << kind;
    for (const float kind : FiniteKinds)
        EXPECT_EQ(FiniteOrSilence(kind), kind) << kind;
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
