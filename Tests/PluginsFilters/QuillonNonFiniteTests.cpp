/*
 * Feeds the equaliser samples that can spoil its stored state, then checks what it plays
 * afterwards. A non-finite input sample must leave the next block identical to that of a new
 * instance with the same settings, while a huge finite sample that overflows inside the boosted
 * stereo chain must leave the following blocks finite. Both tests send the faulty block and the
 * ordinary noise after it through the same instance, as only state carried over can make the later
 * output wrong.
 */
#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/StereoBlocks.h"
#include "PluginsFilters/ZuroravoQuillon.h"
#include "Support/DSP/NonFiniteSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::BlockSize;
using Tests::CSettings;
using Tests::MakeQuillon;
using Tests::MakeSettings;
using Tests::Rate;

// An index into one block: it and FaultAt + 1, used for the right channel, must stay below
// BlockSize.
constexpr size_t FaultAt = 300;

/// Every stage that keeps a state in the path: oversampled sections and a
/// band, the non-linear stage, the limiter (and the meter behind it).
CSettings EveryStateInThePath()
{
    return MakeSettings({{Limiter, 1},
                         {Oversample, 1},
                         {NonLinear, 40},
                         {LowActive, 1},
                         {LowCut, 1},
                         {LowFreq, 60},
                         {HighActive, 1},
                         {HighGain, 3},
                         {BandParam(1, BandActive), 1},
                         {BandParam(1, BandGain), -6}});
}

TEST(QuillonNonFinite, TheBlockAfterANonFiniteSampleSoundsAsAFreshEqualiserWould)
{
    const CSettings settings = EveryStateInThePath();
    const std::vector<float> next = Tests::Noise(BlockSize, 0.8f, 5);
    for (const float fault : Orvex::Tests::NonFiniteSamples)
    {
        auto faulty = MakeQuillon(Rate, settings);
        std::vector<float> block = Tests::Noise(BlockSize, 0.8f, 4);
        block[FaultAt] = fault;
        Tests::ProcessInBlocks(*faulty, block);
        // The comparison is exact, and a NaN equals nothing, itself included, so a NaN left in the
        // output fails here too.
        EXPECT_EQ(Tests::ProcessInBlocks(*faulty, next), Tests::ProcessInBlocks(*MakeQuillon(Rate, settings), next))
            << fault;
    }
}

/// Every section of both channels at +40 dB, the pre and post gains too, and
/// every band at +40 dB on 1 kHz: a huge finite sample overflows inside the
/// chain.
std::vector<float> EveryBoost(const CZuroravoQuillon& product)
{
    std::vector<std::pair<int, float>> changes;
    for (const int channel : {0, 1})
    {
        const auto at = [channel](int param) { return CZuroravoQuillon::ChannelParam(channel, param); };
        for (const int param : {Pre, Post, LowGain, HighGain})
            changes.emplace_back(at(param), 40.0f);
        // The shelf gains set above count only while their sections are switched on.
        for (const int param : {LowActive, HighActive})
            changes.emplace_back(at(param), 1.0f);
        for (int band = 0; band < BandCount; ++band)
        {
            changes.emplace_back(at(BandParam(band, BandActive)), 1.0f);
            changes.emplace_back(at(BandParam(band, BandFreq)), 1000.0f);
            changes.emplace_back(at(BandParam(band, BandGain)), 40.0f);
        }
    }
    std::vector<float> settings = Tests::DefaultsWith(product);
    for (const auto& change : changes)
        settings[static_cast<size_t>(change.first)] = change.second;
    return settings;
}

TEST(QuillonNonFinite, AHugeFiniteSampleThatOverflowsInsideLeavesTheNextBlocksFinite)
{
    for (const float oversample : {0.0f, 1.0f})
    {
        CZuroravoQuillon product;
        std::vector<float> settings = EveryBoost(product);
        settings[CZuroravoQuillon::ChannelParam(0, Oversample)] = oversample;
        Tests::Prepare(product, Rate, settings);
        Tests::SStereo huge{Tests::Noise(BlockSize, 0.5f, 6), Tests::Noise(BlockSize, 0.5f, 7)};
        // +40 dB is a factor of 100 and a float ends near 3.4e38: four such gains in a row take
        // 1e30 to 1e38, a fifth to 1e40, past the range.
        huge.left[FaultAt] = 1e30f;
        huge.right[FaultAt + 1] = -1e30f;
        const Tests::SStereo overflowed = Tests::ProcessStereo(product, huge);
        // Guards the premise: at least one channel must still be non-finite at the block's last
        // sample, or the check below would prove nothing about recovery.
        ASSERT_FALSE(std::isfinite(overflowed.left.back()) && std::isfinite(overflowed.right.back()))
            << "the block overflowed";
        // Quiet noise, so that the boosts do not overflow again by themselves.
        const Tests::SStereo after = Tests::ProcessStereo(
            product, {Tests::Noise(4 * BlockSize, 1e-3f, 8), Tests::Noise(4 * BlockSize, 1e-3f, 9)});
        for (size_t n = 0; n < after.left.size(); ++n)
            ASSERT_TRUE(std::isfinite(after.left[n]) && std::isfinite(after.right[n]))
                << "oversample " << oversample << ", sample " << n << " after the block";
    }
}

} // namespace
} // namespace PluginsFilters
