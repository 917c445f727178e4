/*
 * Checks `CGain`, a filter whose single parameter in decibels becomes a factor on the samples.
 * `MakeGain` builds an initialised filter, values reach it by `SetParams` or as variations handed
 * over with a block, and the tests read the result either from the processed samples or from the
 * published gain curve through `CurrentFactor`. The order of calls matters: a value sent before
 * `Init` has no effect, and the curve shows a new factor only after `UpdateOutputs`.
 */
#include "Orvex/Audio/DSP/Filters/Gain.h"

#include "Orvex/Math/FunctionsLibrary.h"

#include "Support/DSP/DynamicsHarness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::CStreamBuffers;
using Tests::MakeVariations;
using Tests::ProcessMono;
using Tests::SetParams;

/// 10^(dB / 20), the factor of a level in decibels.
float Factor(double dB)
{
    return static_cast<float>(std::pow(10.0, dB / 20.0));
}

std::unique_ptr<CGain> MakeGain()
{
    auto gain = std::make_unique<CGain>();
    bool reset = true;
    gain->Init(44100.0, reset);
    return gain;
}

/// The factor the filter holds now, as its gain curve publishes it.
float CurrentFactor(CGain& gain)
{
    // The curve is refreshed here and not when a value arrives, so reading it without this call
    // could give an older factor. The gain is the same at all frequencies, which is why 1000 Hz
    // serves as well as any other.
    gain.UpdateOutputs();
    return gain.GetOutputCurvesValues().GetValue(0).Evaluate(1000.0f);
}

TEST(GainTests, DescribesItself)
{
    CGain gain;
    EXPECT_STREQ("Gain", gain.GetProductInfo().GetName());
    EXPECT_STREQ("1", gain.GetProductInfo().GetVersion());
    EXPECT_EQ(1, gain.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(1, gain.GetProcessInfo().GetOutputsInfo().GetCount());
    EXPECT_EQ(0, gain.GetTailLength());

    const auto& params = std::as_const(gain).GetInputParamsInfo();
    ASSERT_EQ(1, params.GetCount());
    EXPECT_STREQ("Gain", params.Get(0).GetName());
    EXPECT_EQ(-60.0f, params.Get(0).GetMin());
    EXPECT_EQ(60.0f, params.Get(0).GetMax());
    EXPECT_EQ(0.0f, params.Get(0).GetDefault());
    EXPECT_STREQ("dB", params.Get(0).GetUnit());
    // `GetText` hands back an array that the caller must release with `delete[]`.
    char* text = nullptr;
    params.Get(0).GetValueToText()->GetText(6.0f, &text);
    EXPECT_STREQ("+6.0", text);
    delete[] text;

    const auto& curves = std::as_const(gain).GetOutputCurvesInfo();
    ASSERT_EQ(2, curves.GetCount());
    EXPECT_STREQ("Frequency Response (Gain)", curves.Get(0).GetName());
    EXPECT_STREQ("Frequency Response (Phase)", curves.Get(1).GetName());
    // The curve's axis counts in factors, not decibels: 0.01 to 100 is -40 dB to +40 dB, narrower
    // than the parameter's own range of 60 dB either way.
    EXPECT_FLOAT_EQ(0.01f, curves.Get(0).GetYInfo().GetMin());
    EXPECT_FLOAT_EQ(100.0f, curves.Get(0).GetYInfo().GetMax());
    EXPECT_STREQ("Hz", curves.Get(1).GetXInfo().GetUnit());
    EXPECT_EQ(2, gain.GetOutputCurvesValues().GetCount());
    EXPECT_EQ(2, gain.GetOutputCurvesDirty().GetCount());
}

/// Blocks of four samples of 1: each row is the variations of one block and
/// the factors expected for its samples and after it. References: the decibel
/// value of sample i is v0 + i·v1 + i(i + 1)/2·v2, as a factor 10^(dB / 20).
TEST(GainTests, FollowsDecibelRampsAsFactors)
{
    struct SCase
    {
        const char* what;
        std::vector<std::vector<float>> orders;
        std::vector<double> sampleDb;
        double afterDb;
    };
    // In the quadratic row v0 = 0, v1 = 1 and v2 = 1, so sample 3 stands at 3 + 6 = 9 dB and the
    // position after the block at 4 + 10 = 14 dB.
    const SCase cases[] = {
        {"constant", {{6.0f}}, {6, 6, 6, 6}, 6},
        {"linear ramp of 6 dB a sample", {{0.0f}, {6.0f}}, {0, 6, 12, 18}, 24},
        {"quadratic ramp", {{0.0f}, {1.0f}, {1.0f}}, {0, 2, 5, 9}, 14},
        {"a fourth order changes nothing", {{0.0f}, {6.0f}, {0.0f}, {100.0f}}, {0, 6, 12, 18}, 24},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto gain = MakeGain();
        // One order per row of the case, each with the filter's one parameter. Order 0 holds the
        // start value, so no `SetParams` is needed before the block.
        CDynamicParamsVariations variations(static_cast<int>(c.orders.size()), 1);
        for (size_t k = 0; k < c.orders.size(); ++k)
            variations.GetVariations()[static_cast<int>(k)].SetValue(0, c.orders[k][0]);
        const std::vector<float> out = ProcessMono(*gain, {1.0f, 1.0f, 1.0f, 1.0f}, &variations);
        // The tolerance scales with the expected factor, because the factors run from 1 at 0 dB to
        // about 7.9 at 18 dB and a fixed margin would not be equally strict.
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(Factor(c.sampleDb[i]), out[i], 1e-5f * Factor(c.sampleDb[i])) << "sample " << i;
        // The factor kept after the block is that of the position following the last sample: 24 dB
        // for the linear ramp, not the 18 dB of sample 3.
        EXPECT_NEAR(Factor(c.afterDb), CurrentFactor(*gain), 1e-5f * Factor(c.afterDb));
    }
}

TEST(GainTests, TakesOneValueOnceTheRateIsKnown)
{
    CGain gain;
    SetParams(gain, {6.0f});
    EXPECT_EQ(0.0f, ProcessMono(gain, {1.0f})[0]) << "before Init the factor stays 0";

    bool reset = true;
    // `Init` starts from the default and does not bring back the 6 dB sent earlier, so values have
    // to be sent again after it.
    gain.Init(44100.0, reset);
    EXPECT_EQ(1.0f, CurrentFactor(gain)) << "the default, 0 dB";
    SetParams(gain, {6.0f});
    EXPECT_NEAR(1.9952623f, CurrentFactor(gain), 1e-6f);
    SetParams(gain, {-60.0f});
    EXPECT_NEAR(0.001f, CurrentFactor(gain), 1e-9f);
    // A vector of the wrong length is dropped as a whole: its first value, 6 dB, is not taken and
    // -60 dB stays in force.
    SetParams(gain, {6.0f, 0.0f});
    EXPECT_NEAR(0.001f, CurrentFactor(gain), 1e-9f) << "two values are not this filter's";

    // The same rule holds for values that come with a block. The sample of 1 is still processed,
    // with the old factor 0.001.
    const CDynamicParamsVariations pair = MakeVariations({{12.0f, 0.0f}});
    EXPECT_NEAR(0.001f, ProcessMono(gain, {1.0f}, &pair)[0], 1e-9f);
}

TEST(GainTests, WritesOnlyChannelZeroAndNothingWithoutChannels)
{
    auto gain = MakeGain();
    SetParams(*gain, {6.0f});
    CStreamBuffers in(2, 4, 1.0f);
    // The 7 marks samples that nobody wrote, as no expected output has that value.
    CStreamBuffers out(2, 4, 7.0f);
    CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    context.sampleCount = 4;
    gain->Process(context);
    // Samples of 1 come out as the factor itself, so the comparison with `FromdB` can be exact.
    EXPECT_EQ(std::vector<float>(4, Math::FunctionsLibrary::FromdB(6.0f)), out.Channel(0));
    EXPECT_EQ(std::vector<float>(4, 7.0f), out.Channel(1));

    // Had the block without input channels been taken, the ramp would have left the factor at 4 ·
    // 1 = 4 dB. The 6 dB set before must remain.
    const CDynamicParamsVariations ramp = MakeVariations({{0.0f}, {1.0f}});
    const CAudioStreams none(0, nullptr, false);
    context.inputs = &none;
    context.variations = &ramp;
    out.Fill(7.0f);
    gain->Process(context);
    EXPECT_EQ(std::vector<float>(4, 7.0f), out.Channel(0));
    EXPECT_NEAR(Factor(6.0), CurrentFactor(*gain), 1e-6f) << "the variations were not taken";
}

TEST(GainTests, PublishesTheFactorOnlyWhenItChanged)
{
    CGain gain;
    auto& flags = gain.GetOutputCurvesDirty();
    EXPECT_FALSE(flags.Get(0).IsDirty());
    bool reset = true;
    gain.Init(48000.0, reset);
    EXPECT_TRUE(flags.Get(0).IsDirty()) << "Init publishes the default factor";
    // Only the gain curve is published by `Init`: the phase is 0 at any factor, so its curve has
    // no reason to become dirty here or after the later change.
    EXPECT_FALSE(flags.Get(1).IsDirty());
    EXPECT_EQ(1.0f, gain.GetOutputCurvesValues().GetValue(0).Evaluate(20.0f));
    EXPECT_EQ(0.0f, gain.GetOutputCurvesValues().GetValue(1).Evaluate(20.0f));

    // The flag stays set until the reader clears it. Without this call the next check could not
    // tell an old publication from a new one.
    flags.Get(0).ClearDirty();
    gain.UpdateOutputs();
    EXPECT_FALSE(flags.Get(0).IsDirty()) << "unchanged factor";
    SetParams(gain, {-6.0f});
    gain.UpdateOutputs();
    EXPECT_TRUE(flags.Get(0).IsDirty());
    EXPECT_FALSE(flags.Get(1).IsDirty());
    EXPECT_NEAR(Factor(-6.0), gain.GetOutputCurvesValues().GetValue(0).Evaluate(20000.0f), 1e-6f);
}

TEST(GainTests, ACloneKeepsTheFactorWithCurvesOfItsOwn)
{
    auto gain = MakeGain();
    SetParams(*gain, {-12.0f});
    // `Clone` returns a raw pointer that the caller owns, hence the `unique_ptr` around it.
    std::unique_ptr<IFilter> clone(gain->Clone());
    ASSERT_NE(nullptr, dynamic_cast<CGain*>(clone.get()));
    EXPECT_EQ(ProcessMono(*gain, {0.5f, -0.25f}), ProcessMono(*clone, {0.5f, -0.25f}));
    EXPECT_NE(&gain->GetOutputCurvesValues().GetValue(0), &clone->GetOutputCurvesValues().GetValue(0));
    // The factor has not changed since the copy was made, yet the clone must publish it, since its
    // own curve has not shown it so far.
    clone->UpdateOutputs();
    EXPECT_TRUE(clone->GetOutputCurvesDirty().Get(0).IsDirty()) << "a copy publishes its factor once";
    EXPECT_NEAR(Factor(-12.0), clone->GetOutputCurvesValues().GetValue(0).Evaluate(100.0f), 1e-6f);
}

TEST(GainTests, SubnormalProductsAreWrittenAsZero)
{
    auto gain = MakeGain();
    SetParams(*gain, {-60.0f});
    // At the factor 0.001 the first three products are about 1e-40, -2e-39 and 1.2e-41, all below
    // `FLT_MIN` (about 1.18e-38) in magnitude. The last sample shows that ordinary products still
    // pass in the same block.
    const std::vector<float> out = ProcessMono(*gain, {1e-37f, -2e-36f, FLT_MIN, 1.0f});
    EXPECT_EQ(0.0f, out[0]);
    EXPECT_EQ(0.0f, out[1]);
    EXPECT_EQ(0.0f, out[2]);
    EXPECT_NEAR(0.001f, out[3], 1e-9f);
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
