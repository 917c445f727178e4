/*
 * Exercises a reader that hands back a channel's own buffer when its samples are finite, and a
 * cleaned private copy otherwise. Prepare sets the number of channels and the block length that
 * Read then serves without allocating, and the caller's samples are left as they were.
 */
#include "Orvex/Audio/DSP/FiniteInputs.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace Orvex::Audio::DSP {
namespace {

constexpr int Prepared = 64;

TEST(FiniteInputsTests, AFiniteChannelIsReadWhereItIs)
{
    CFiniteInputs inputs;
    inputs.Prepare(2, Prepared);
    std::vector<float> channel(Prepared, 0.5f);
    // Huge but finite, so it must pass: the criterion is finiteness, not level.
    channel[3] = 1e30f;
    const Tests::CNoAllocationScope noAllocation("a finite block");
    EXPECT_EQ(inputs.Read(1, channel.data(), Prepared), channel.data());
}

TEST(FiniteInputsTests, NonFiniteSamplesAreReadAsSilenceFromACopy)
{
    CFiniteInputs inputs;
    inputs.Prepare(2, Prepared);
    std::vector<float> channel(Prepared, 0.5f);
    channel[0] = std::numeric_limits<float>::quiet_NaN();
    channel[17] = std::numeric_limits<float>::infinity();
    channel[Prepared - 1] = -std::numeric_limits<float>::infinity();
    // Kept to show later that the caller's buffer was not modified.
    const std::vector<float> host = channel;
    std::vector<float> expected(Prepared, 0.5f);
    expected[0] = 0.0f;
    expected[17] = 0.0f;
    expected[Prepared - 1] = 0.0f;

    const float* read = nullptr;
    {
        const Tests::CNoAllocationScope noAllocation("a block with non-finite samples");
        // Read alone is inside the scope, because the vectors built for the comparisons allocate.
        read = inputs.Read(0, channel.data(), Prepared);
    }
    ASSERT_NE(read, channel.data());
    EXPECT_EQ(std::vector<float>(read, read + Prepared), expected);
    // Compared as bytes, since a NaN is not equal to itself.
    EXPECT_EQ(std::memcmp(channel.data(), host.data(), sizeof(float) * Prepared), 0)
        << "the host's buffer as it was";

    // Each channel has a copy of its own; a longer block grows it.
    std::vector<float> longer(2 * Prepared, std::numeric_limits<float>::quiet_NaN());
    const float* other = inputs.Read(1, longer.data(), 2 * Prepared);
    EXPECT_EQ(std::vector<float>(other, other + 2 * Prepared), std::vector<float>(2 * Prepared, 0.0f));
    // Growing the copy of channel 1 must leave the pointer handed out for channel 0 and its
    // samples valid.
    EXPECT_EQ(std::vector<float>(read, read + Prepared), expected);
}

TEST(FiniteInputsTests, ChannelsItWasNotPreparedForPassAsTheyAre)
{
    CFiniteInputs inputs;
    inputs.Prepare(1, Prepared);
    std::vector<float> channel(Prepared, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(inputs.Read(1, channel.data(), Prepared), channel.data());
    EXPECT_EQ(inputs.Read(-1, channel.data(), Prepared), channel.data());
    // Channel 0 is prepared, yet a null buffer still comes back as null.
    EXPECT_EQ(inputs.Read(0, nullptr, Prepared), nullptr);
}

} // namespace
} // namespace Orvex::Audio::DSP
