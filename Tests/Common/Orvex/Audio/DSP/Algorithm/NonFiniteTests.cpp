#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"

#include "Support/DSP/NonFiniteSamples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

const float NotANumber = std::numeric_limits<float>::quiet_NaN();

/// Every finite kind of float: zeros of both signs, subnormals, the extremes.
const std::vector<float> FiniteKinds = {0.0f,    -0.0f,    FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN,
                                        FLT_MAX, -FLT_MAX, 1e30f,        -1.0f,         0.5f};

TEST(NonFiniteTests, FindsEveryNonFiniteKindWhereverItIsAndNothingOutsideTheSamples)
{
    // Every block length up to 511, so that each vector width the processor
    // runs the scan with meets every remainder; a NaN guards each side.
    for (int count = 0; count < 512; ++count)
    {
        std::vector<float> buffer(static_cast<size_t>(count) + 2, NotANumber);
        float* samples = buffer.data() + 1;
        for (int i = 0; i < count; ++i)
            samples[i] = FiniteKinds[static_cast<size_t>(i) % FiniteKinds.size()];
        ASSERT_FALSE(HoldsNonFinite(samples, count)) << count << " samples";
        // Every position of the short blocks; the ends and the middle of long ones.
        for (int position = 0; position < count; ++position)
        {
            if (count > 64 && position != 0 && position != count / 2 && position != count - 1)
                continue;
            for (const float kind : Tests::NonFiniteSamples)
            {
                const float kept = samples[position];
                samples[position] = kind;
                ASSERT_TRUE(HoldsNonFinite(samples, count)) << kind << " at " << position << " of " << count;
                samples[position] = kept;
            }
        }
    }
    EXPECT_FALSE(HoldsNonFinite(nullptr, 0));
    EXPECT_FALSE(HoldsNonFinite(&NotANumber, -1));
}

TEST(NonFiniteTests, NonFiniteSamplesBecomeSilenceAndFiniteOnesStay)
{
    for (const float kind : Tests::NonFiniteSamples)
        EXPECT_EQ(FiniteOrSilence(kind), 0.0f) << kind;
    for (const float kind : FiniteKinds)
        EXPECT_EQ(FiniteOrSilence(kind), kind) << kind;
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
