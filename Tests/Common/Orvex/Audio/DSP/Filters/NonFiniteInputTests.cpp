/*
 * Sends one non-finite sample through filters that carry state from block to block and requires
 * the next block to come out as if that state had been cleared. The filters in `FiltersWithMemory`
 * are run alone and in pairs, the peak meter through its published levels. Each check compares
 * with a second object that never saw the fault. The audio comparisons are exact, and a NaN left
 * in the output fails them too, since NaN is not equal to itself.
 */
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"
#include "Orvex/Audio/DSP/Filters/FastCompressor.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include "Common/Orvex/Audio/DSP/Filters/FilterSettings.h"
#include "Support/DSP/DynamicsHarness.h"
#include "Support/DSP/NonFiniteSamples.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::MakeFilter;
using Tests::MakeNew;
using Tests::ProcessMono;
using Tests::SFilterSetting;

constexpr int BlockLength = 256;
// Must stay below `BlockLength`. The 100 samples before it give the filter a state worth clearing,
// and the 155 after it run through whatever the fault left behind.
constexpr int FaultAt = 100;

/// Every filter whose output depends on samples before: sections with a delay
/// line, and the gain computers with an envelope.
const SFilterSetting FiltersWithMemory[] = {
    {"peak", MakeNew<CPeakFilter>, {2000.0f, 0.5f, 9.0f}},
    {"low shelf", MakeNew<CLowShelfFilter>, {300.0f, 6.0f}},
    {"high pass", MakeNew<CHighPassFilter>, {80.0f}},
    {"limiter", [] { return static_cast<IFilter*>(new CBrickwallLimiter(1)); }, {0.7f, 3.0f}},
    // Attack and decay in s, threshold in dB, slope, knee in dB.
    {"compressor", MakeNew<CFastCompressor>, {0.01f, 0.2f, -20.0f, 0.5f, 6.0f}},
};

// The same seed gives the same block. Peaks near 1.5 (+3.5 dB) lie far above the compressor's
// threshold of -20 dB, so its envelope has work to do.
std::vector<float> Noise(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.5f, 1.5f);
    std::vector<float> noise(BlockLength);
    for (float& sample : noise)
        sample = uniform(random);
    return noise;
}

std::vector<float> NoiseWith(float fault, unsigned seed)
{
    std::vector<float> noise = Noise(seed);
    noise[FaultAt] = fault;
    return noise;
}

TEST(NonFiniteInputTests, AFilterStartsTheNextBlockFromRestAfterANonFiniteSample)
{
    const std::vector<float> next = Noise(2);
    for (const SFilterSetting& setting : FiltersWithMemory)
        for (const float fault : Tests::NonFiniteSamples)
        {
            // A new filter for each fault, so that the result for one value cannot depend on what
            // an earlier one left.
            auto faulty = MakeFilter(setting);
            // The output of the faulty block is not judged, only its effect on the block after it.
            ProcessMono(*faulty, NoiseWith(fault, 1));
            auto fresh = MakeFilter(setting);
            EXPECT_EQ(ProcessMono(*faulty, next), ProcessMono(*fresh, next)) << setting.what << ", " << fault;
        }
}

/// Two filters of one class through their pair form, `left` and `right` one
/// block each; both outputs.
std::vector<std::vector<float>> ProcessPair(IFilter& first, IFilter& second, const std::vector<float>& left,
                                            const std::vector<float>& right)
{
    Tests::CStreamBuffers in(2, BlockLength);
    Tests::CStreamBuffers out(2, BlockLength);
    for (int i = 0; i < BlockLength; ++i)
    {
        in.At(0, i) = left[static_cast<size_t>(i)];
        in.At(1, i) = right[static_cast<size_t>(i)];
    }
    // Each wrapper presents one channel of the shared buffers as a whole set of streams, so each
    // filter finds its signal in channel 0. The buffers hold the samples and have to outlive the
    // call.
    CAudioStreamToStreams firstIn(&in.Streams().Get(0), false);
    CAudioStreamToStreams firstOut(&out.Streams().Get(0), false);
    CAudioStreamToStreams secondIn(&in.Streams().Get(1), false);
    CAudioStreamToStreams secondOut(&out.Streams().Get(1), false);
    CProcessContext firstContext;
    firstContext.inputs = &firstIn;
    firstContext.outputs = &firstOut;
    firstContext.sampleCount = BlockLength;
    // Copied so that both contexts have the same sample count; just the streams are replaced.
    CProcessContext secondContext = firstContext;
    secondContext.inputs = &secondIn;
    secondContext.outputs = &secondOut;
    // The pair form belongs to the base class. A filter of another kind would make the reference
    // cast throw `std::bad_cast` and so fail the test.
    CBaseCoreDSPFilter::ProcessPair(dynamic_cast<CBaseCoreDSPFilter&>(first), firstContext,
                                    dynamic_cast<CBaseCoreDSPFilter&>(second), secondContext);
    return {out.Channel(0), out.Channel(1)};
}

TEST(NonFiniteInputTests, InAPairTheFaultyChannelStartsFromRestAndTheOtherRunsOn)
{
    const std::vector<float> clean = Noise(3);
    const std::vector<float> next = Noise(4);
    for (const SFilterSetting& setting : FiltersWithMemory)
    {
        auto faulty = MakeFilter(setting);
        auto partner = MakeFilter(setting);
        ProcessPair(*faulty, *partner, NoiseWith(Tests::NonFiniteSamples[0], 1), clean);
        // Both lanes get the same input here, so a difference between the outputs can come only
        // from the state each filter brought along.
        const auto outputs = ProcessPair(*faulty, *partner, next, next);

        auto fresh = MakeFilter(setting);
        auto alone = MakeFilter(setting);
        // `alone` has the partner's history without its neighbour. Equality with the second output
        // shows that the fault in the first lane neither reset nor disturbed the partner, while
        // `fresh` stands for a first lane started from rest.
        ProcessMono(*alone, clean);
        EXPECT_EQ(outputs[0], ProcessMono(*fresh, next)) << setting.what;
        EXPECT_EQ(outputs[1], ProcessMono(*alone, next)) << setting.what;
    }
}

TEST(NonFiniteInputTests, AMeterShowsTheNextBlockAsAFreshMeterDoes)
{
    using namespace PeakMeterParams;
    const std::vector<float> next = Noise(2);
    for (const float fault : Tests::NonFiniteSamples)
    {
        CPeakMeter faulty(CPeakMeterSettings{});
        CPeakMeter fresh(CPeakMeterSettings{});
        bool reset = true;
        faulty.Init(44100.0, reset);
        // Set again so that the second meter gets the same request, whatever the first `Init` left
        // in the variable.
        reset = true;
        fresh.Init(44100.0, reset);
        ProcessMono(faulty, NoiseWith(fault, 1));
        ProcessMono(faulty, next);
        ProcessMono(fresh, next);
        // The three levels are compared after the block that follows the fault; `Clipped` is not
        // part of the comparison.
        for (const int output : {Peak, PeakHold, PeakMax})
            EXPECT_EQ(Tests::ReadOutput(faulty, output), Tests::ReadOutput(fresh, output))
                << fault << ", " << output;
    }
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
