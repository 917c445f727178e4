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

} // namespace
} // namespace Orvex::Audio::DSP::Filters
