#include "Orvex/Audio/DSP/Algorithm/MagnitudeKernels.h"
#include "Orvex/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"

#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex::Audio::DSP::Algorithm {
// A namespace of its own: the test files of a folder are compiled together.
namespace MagnitudeKernelsTesting {
namespace {

using Tests::CGuardedBuffer;

const float NotANumber = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

/// Samples of every kind a block may carry, the largest ones rare and far
/// apart, so that each lane of a vector loop meets them at some length.
float KindAt(int i)
{
    const float kinds[] = {0.25f, -0.5f, -0.0f, FLT_TRUE_MIN, -0.75f, 0.125f, NotANumber, 0.0625f, -FLT_MIN};
    if (i % 97 == 41)
        return -1.5f - static_cast<float>(i) * 1e-3f;
    if (i % 211 == 17)
        return -Infinity;
    return kinds[i % 9] * (1.0f + static_cast<float>(i % 13) * 0.01f);
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The magnitudes and whether one exceeds full scale against the plain loop
/// of one sample after the other, over every block length up to 511,
/// contiguous and with a stride: the same bits, and nothing written outside
/// the magnitudes.
TEST(MagnitudeKernelsTests, GatherMagnitudesMatchesThePlainLoop)
{
    for (const int stride : {1, 3})
        for (int count = 0; count < 512; ++count)
        {
            CGuardedBuffer in(count, stride);
            CGuardedBuffer magnitudes(count, 1);
            bool expectedBeyondFullScale = false;
            for (int i = 0; i < count; ++i)
            {
                in.Samples()[i * stride] = KindAt(i + count);
                if (std::fabs(KindAt(i + count)) > 1.0f)
                    expectedBeyondFullScale = true;
            }
            ASSERT_EQ(expectedBeyondFullScale, GatherMagnitudes(in.Samples(), stride, magnitudes.Samples(), count))
                << "stride " << stride << ", length " << count;
            for (int i = 0; i < count; ++i)
                ASSERT_TRUE(SameBits(std::fabs(KindAt(i + count)), magnitudes.Samples()[i]))
                    << "stride " << stride << ", length " << count << ", sample " << i;
            ASSERT_TRUE(magnitudes.GuardsIntact(count, 1)) << "stride " << stride << ", length " << count;
            ASSERT_TRUE(in.GuardsIntact(count, stride)) << "stride " << stride << ", length " << count;
        }
}

/// From every kind of start, over every block length up to 511: what the
/// start becomes taking each greater value in turn.
TEST(MagnitudeKernelsTests, GetLargestMatchesThePlainLoop)
{
    const float starts[] = {0.0f, -0.0f, 0.3f, 2.0f, -Infinity, NotANumber};
    for (const float start : starts)
        for (int count = 0; count < 512; ++count)
        {
            std::vector<float> values(static_cast<size_t>(count));
            float expected = start;
            for (int i = 0; i < count; ++i)
            {
                values[static_cast<size_t>(i)] = KindAt(3 * i + count);
                if (values[static_cast<size_t>(i)] > expected)
                    expected = values[static_cast<size_t>(i)];
            }
            ASSERT_TRUE(SameBits(expected, GetLargest(values.data(), count, start)))
                << "start " << start << ", length " << count;
        }
}

/// A block that holds through its hold leaves a follower as its steps one by
/// one do, and one that does not is declined and left untouched.
TEST(MagnitudeKernelsTests, HoldThroughTakesABlocksStepsOnlyWhileTheyHold)
{
    struct SCase
    {
        const char* what;
        float envelope;
        int holdCounter;
        std::vector<float> inputs;
        bool holds;
    };
    const SCase cases[] = {
        {"quieter inputs within the hold", 0.5f, 2, {0.1f, 0.5f, 0.2f}, true},
        {"the hold running out on the last step", 0.5f, 7, {0.1f, 0.2f, 0.3f}, true},
        {"the hold running out before the last step", 0.5f, 8, {0.1f, 0.2f, 0.3f}, false},
        {"an input rising above the envelope", 0.5f, 0, {0.1f, 0.6f, 0.3f}, false},
        {"inputs that are not numbers", 0.5f, 0, {NotANumber, 0.2f}, true},
        {"an envelope that is not a number", NotANumber, 3, {0.2f, 0.7f}, true},
        {"no inputs", 0.5f, 10, {}, true},
    };
    constexpr int HoldLength = 10;
    for (const SCase& c : cases)
    {
        TPeakEnvelopeFollower<float> follower(1);
        follower.SetHoldLength(HoldLength);
        follower.SetReleaseCoefficient(0.9f);
        using CState = TPeakEnvelopeFollower<float>::SChannelState;
        const CState start{c.envelope, c.holdCounter, false};
        CState stepped = start;
        float largest = 0.0f;
        for (const float input : c.inputs)
        {
            follower.Step(stepped, input);
            largest = input > largest ? input : largest;
        }
        CState held = start;
        const int count = static_cast<int>(c.inputs.size());
        ASSERT_EQ(c.holds, follower.HoldThrough(held, largest, count)) << c.what;
        const CState& expected = c.holds ? stepped : start;
        EXPECT_TRUE(SameBits(expected.envelope, held.envelope)) << c.what;
        EXPECT_EQ(expected.holdCounter, held.holdCounter) << c.what;
    }
}

} // namespace
} // namespace MagnitudeKernelsTesting
} // namespace Orvex::Audio::DSP::Algorithm
