#include "Orvex/Audio/DSP/Algorithm/BiquadSection.h"
#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"

#include "Common/Orvex/Audio/DSP/Filters/FilterSettings.h"
#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Algorithm::CBiquadSection;
using Tests::CGuardedBuffer;

constexpr double SampleRate = 48000.0;

/// A filter with its design and its conversion into internal form in reach.
template <class Filter>
class TOpen : public Filter
{
public:
    using Filter::ComputeCoefficients;
    using Filter::ConvertParams;
};

template <int Components, unsigned MultipliedMask>
TParamsRamp<Components, MultipliedMask> RampOf(const TRampedBiquadFilter<Components, MultipliedMask>&);

float Input(int i)
{
    return 0.5f * std::sin(0.05f * static_cast<float>(i)) + 0.25f * std::sin(0.9f * static_cast<float>(i) + 1.0f);
}

/// Blocks of every length from 0 to 511, each ramping from `orders[0]` with
/// the increments of the further orders (every other block with one order
/// fewer), against the plain form of a ramp: the coefficients of each
/// position from the filter's one-position design, set before each sample of
/// a lone section. The same bits, written where they belong and nowhere else,
/// and the coefficients of the position reached published afterwards.
template <class Filter>
void ExpectRampRunsMatchThePlainForm(const std::vector<std::vector<float>>& orders, bool inPlace)
{
    using CRamp = decltype(RampOf(std::declval<Filter&>()));
    TOpen<Filter> filter;
    TOpen<Filter> design;
    bool reset = true;
    filter.Init(SampleRate, reset);
    reset = true;
    design.Init(SampleRate, reset);
    CBiquadSection reference;
    const int stride = inPlace ? 3 : 1;
    int next = 0;
    CRamp ramp;
    for (int count = 0; count < 512; ++count)
    {
        const int orderCount = static_cast<int>(orders.size()) - count % 2;
        CDynamicParamsVariations variations(orderCount, static_cast<int>(orders[0].size()));
        for (int k = 0; k < orderCount; ++k)
        {
            for (size_t p = 0; p < orders[0].size(); ++p)
                variations.GetVariations()[k].SetValue(static_cast<int>(p), orders[static_cast<size_t>(k)][p]);
            design.ConvertParams(variations.GetVariationView(k), k, ramp[k]);
        }

        CGuardedBuffer in(count, stride);
        CGuardedBuffer separate(count, 1);
        for (int i = 0; i < count; ++i)
            in.Samples()[i * stride] = Input(next + i);
        CAudioStream inStream(in.Samples(), count, stride);
        CAudioStream outStream(inPlace ? in.Samples() : separate.Samples(), count, inPlace ? stride : 1);
        CAudioStreamToStreams inputs(&inStream, false);
        CAudioStreamToStreams outputs(&outStream, false);
        CProcessContext context;
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.sampleCount = count;
        context.variations = &variations;
        filter.Process(context);

        const float* out = inPlace ? in.Samples() : separate.Samples();
        const int outStride = inPlace ? stride : 1;
        for (int i = 0; i < count; ++i)
        {
            reference.SetCoefficients(design.ComputeCoefficients(ramp[0]));
            const float expected = reference.Process(Input(next + i));
            ASSERT_EQ(expected, out[i * outStride]) << "length " << count << ", sample " << i;
            ramp.Advance(orderCount);
        }
        ASSERT_TRUE(in.GuardsIntact(count, stride)) << "length " << count;
        ASSERT_TRUE(separate.GuardsIntact(inPlace ? 0 : count, 1)) << "length " << count;
        next += count;
    }

    // A block without values after the ramps filters with the coefficients of
    // the position reached, in the filter and in a copy of it made before
    // anything asked for them.
    TOpen<Filter> copy(filter);
    constexpr int Steady = 16;
    std::vector<float> samples(Steady);
    std::vector<float> copied(Steady);
    for (int i = 0; i < Steady; ++i)
        samples[static_cast<size_t>(i)] = copied[static_cast<size_t>(i)] = Input(next + i);
    for (const auto& [steady, block] : {std::make_pair(&filter, &samples), std::make_pair(&copy, &copied)})
    {
        CAudioStream stream(block->data(), Steady, 1);
        CAudioStreamToStreams streams(&stream, false);
        steady->Process(CProcessContext{&streams, &streams, Steady, nullptr, 0});
    }
    reference.SetCoefficients(design.ComputeCoefficients(ramp[0]));
    for (int i = 0; i < Steady; ++i)
    {
        const float expected = reference.Process(Input(next + i));
        ASSERT_EQ(expected, samples[static_cast<size_t>(i)]) << "steady sample " << i;
        ASSERT_EQ(expected, copied[static_cast<size_t>(i)]) << "steady sample of the copy " << i;
    }
    filter.UpdateOutputs();
    EXPECT_EQ(design.ComputeCoefficients(ramp[0]), Tests::PublishedCoefficients(filter));
}

TEST(RampedBiquadFilterTests, RampRunsMatchThePlainFormForEveryBlockLength)
{
    for (const bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace ? "in place" : "separate buffers");
        ExpectRampRunsMatchThePlainForm<CPeakFilter>(
            {{1000.0f, 1.0f, 6.0f}, {2.0f, -5e-4f, 0.01f}, {1e-3f, 0.0f, 0.0f}}, inPlace);
        ExpectRampRunsMatchThePlainForm<CHighShelfFilter>({{300.0f, -4.0f}, {1.5f, 0.02f}, {2e-3f, 0.0f}}, inPlace);
        ExpectRampRunsMatchThePlainForm<CLowShelfFilter>({{5000.0f, 9.0f}, {-4.0f, -0.03f}}, inPlace);
        ExpectRampRunsMatchThePlainForm<CHighPassFilter>({{2000.0f}, {-1.0f}, {1e-3f}}, inPlace);
        ExpectRampRunsMatchThePlainForm<CLowPassFilter>({{8000.0f}, {3.0f}}, inPlace);
    }
}

/// `count` samples of the input from `first` on, times `scale`.
std::vector<float> InputBlock(int first, int count, float scale)
{
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] = Input(first + i) * scale;
    return samples;
}

/// `samples` through `filter` in place, with `variations`.
std::vector<float> FilterAlone(IFilter& filter, std::vector<float> samples, const IParamsVariations* variations)
{
    const int count = static_cast<int>(samples.size());
    CAudioStream stream(samples.data(), count, 1);
    CAudioStreamToStreams streams(&stream, false);
    filter.Process(CProcessContext{&streams, &streams, count, variations, 0});
    return samples;
}

/// Two peak filters of two channels, blocks of several lengths in turn: both
/// ramping, neither, or one of them, given to `ProcessPairOn` with the
/// channels found beforehand. The pair filters what it takes with the bits
/// each filter gives alone; a pair of a ramp and a fixed block, which cannot
/// run side by side, it leaves untouched for the caller.
TEST(RampedBiquadFilterTests, APairOnChannelsFoundBeforeFiltersAsEachAlone)
{
    const std::vector<float> starts[] = {{1000.0f, 1.0f, 6.0f}, {300.0f, 0.5f, -4.0f}};
    const std::vector<float> steps[] = {{2.0f, -5e-4f, 0.01f}, {-1.5f, 1e-3f, 0.02f}};
    CPeakFilter paired[2];
    CPeakFilter alone[2];
    for (CPeakFilter* filter : {&paired[0], &paired[1], &alone[0], &alone[1]})
    {
        bool reset = true;
        filter->Init(SampleRate, reset);
    }
    struct Case
    {
        int count;
        bool ramps[2];
    };
    const Case cases[] = {{32, {true, true}}, {37, {false, false}}, {64, {true, true}},
                          {5, {true, false}}, {1, {false, true}},   {130, {true, true}}};
    const float scales[] = {1.0f, -0.5f};
    int next = 0;
    for (const Case& c : cases)
    {
        std::vector<CDynamicParamsVariations> variations;
        for (int lane = 0; lane < 2; ++lane)
        {
            variations.emplace_back(c.ramps[lane] ? 2 : 1, 3);
            for (int p = 0; p < 3; ++p)
            {
                variations.back().GetVariations()[0].SetValue(p, starts[lane][static_cast<size_t>(p)]);
                if (c.ramps[lane])
                    variations.back().GetVariations()[1].SetValue(p, steps[lane][static_cast<size_t>(p)]);
            }
        }
        std::vector<float> samples[2];
        CAudioStream streams[2];
        std::unique_ptr<CAudioStreamToStreams> vectors[2];
        CProcessContext contexts[2];
        SFirstChannel channels[2];
        for (int lane = 0; lane < 2; ++lane)
        {
            samples[lane] = InputBlock(next, c.count, scales[lane]);
            streams[lane].SetBuffer(samples[lane].data(), c.count, 1);
            vectors[lane] = std::make_unique<CAudioStreamToStreams>(&streams[lane], false);
            contexts[lane] =
                CProcessContext{vectors[lane].get(), vectors[lane].get(), c.count, &variations[lane], 0};
            channels[lane] = SFirstChannel::Of(*vectors[lane], *vectors[lane]);
        }
        const std::vector<float> before[] = {samples[0], samples[1]};
        const bool sideBySide = c.ramps[0] == c.ramps[1];
        ASSERT_EQ(paired[0].ProcessPairOn(paired[1], contexts[0], channels[0], contexts[1], channels[1]), sideBySide)
            << c.count;
        if (!sideBySide)
        {
            EXPECT_EQ(samples[0], before[0]) << c.count;
            EXPECT_EQ(samples[1], before[1]) << c.count;
            for (int lane = 0; lane < 2; ++lane)
                paired[lane].Process(contexts[lane]);
        }
        for (int lane = 0; lane < 2; ++lane)
            ASSERT_EQ(samples[lane], FilterAlone(alone[lane], before[lane], &variations[lane]))
                << "lane " << lane << ", " << c.count << " samples";
        next += c.count;
    }
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
