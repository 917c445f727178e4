/*
 * Exercises what the pass, shelf and peak filters have in common: coefficients, delay line,
 * response curves and cloning. Values reach a filter through SetInputParams or through the
 * variations of a processed block, and affect the sound at once, while the curves wait for
 * UpdateOutputs, which also marks them dirty. The tests observe that through Flags and ClearFlags.
 * Sound and curves need a sample rate from Init first. Most cases walk through one shared table of
 * settings, and the others build the filter they need.
 */
#include "Orvex/Audio/DSP/Filters/BiquadFilter.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"
#include "Orvex/Math/FunctionsLibrary.h"

#include "Common/Orvex/Audio/DSP/Filters/FilterSettings.h"
#include "Support/DSP/DynamicsHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::CStreamBuffers;
using Tests::EvaluateCurve;
using Tests::IsZeroOrNormal;
using Tests::MakeFilter;
using Tests::MakeNew;
using Tests::MakeVariations;
using Tests::ProcessMono;
using Tests::SetParams;
using Tests::SFilterSetting;

constexpr int CurveCount = CBiquadFilter::CurveCount;

// Values stand in the order of the filter's parameters, and their number sizes the vectors built
// from them. They must differ from the defaults, or the curve test would see no change. Some tests
// take the peak filter as entry 4, so the order of the rows matters.
const SFilterSetting BiquadSettings[] = {
    {"high pass", MakeNew<CHighPassFilter>, {2000.0f}},
    {"low pass", MakeNew<CLowPassFilter>, {2000.0f}},
    {"high shelf", MakeNew<CHighShelfFilter>, {2000.0f, -9.0f}},
    {"low shelf", MakeNew<CLowShelfFilter>, {2000.0f, 9.0f}},
    {"peak", MakeNew<CPeakFilter>, {2000.0f, 0.5f, 9.0f}},
};

// Gives one flag per curve, in curve order, and leaves the flags as they are.
std::vector<bool> Flags(IFilter& filter)
{
    std::vector<bool> flags;
    for (int i = 0; i < filter.GetOutputCurvesDirty().GetCount(); ++i)
        flags.push_back(filter.GetOutputCurvesDirty().Get(i).IsDirty());
    return flags;
}

// Plays the reader that has taken the new curves. Without it a flag left from an earlier update
// would look like a new one.
void ClearFlags(IFilter& filter)
{
    for (int i = 0; i < filter.GetOutputCurvesDirty().GetCount(); ++i)
        filter.GetOutputCurvesDirty().Get(i).ClearDirty();
}

TEST(BiquadFilterTests, CurvesFollowTheCoefficientsOnlyAtOutputUpdates)
{
    const std::vector<bool> none(CurveCount, false);
    const std::vector<bool> all(CurveCount, true);
    for (const SFilterSetting& setting : BiquadSettings)
    {
        SCOPED_TRACE(setting.what);
        std::unique_ptr<IFilter> filter(setting.make());
        EXPECT_EQ(none, Flags(*filter));
        bool reset = true;
        filter->Init(48000.0, reset);
        EXPECT_EQ(all, Flags(*filter)) << "Init publishes the defaults";

        ClearFlags(*filter);
        // Nothing has changed since Init, so this update must leave the cleared flags alone.
        filter->UpdateOutputs();
        EXPECT_EQ(none, Flags(*filter));
        const float before = filter->GetOutputCurvesValues().GetValue(0).Evaluate(2000.0f);
        // Starts without values; the loop fills in each parameter's default, which the filter
        // already uses.
        CParamsValues defaults(static_cast<int>(setting.params.size()), nullptr);
        for (int i = 0; i < defaults.GetCount(); ++i)
            defaults.SetValue(i, filter->GetInputParamsInfo().Get(i).GetDefault());
        filter->SetInputParams(defaults);
        filter->UpdateOutputs();
        EXPECT_EQ(none, Flags(*filter)) << "the same values again change no curve";

        const CParamsValues values(static_cast<int>(setting.params.size()), setting.params.data());
        filter->SetInputParams(values);
        // The new parameters are set but not yet published, so the old value must come back
        // exactly, without a tolerance.
        EXPECT_EQ(before, filter->GetOutputCurvesValues().GetValue(0).Evaluate(2000.0f))
            << "a curve never changes between output updates";
        filter->UpdateOutputs();
        EXPECT_EQ(all, Flags(*filter));
        EXPECT_NE(before, filter->GetOutputCurvesValues().GetValue(0).Evaluate(2000.0f));
        ClearFlags(*filter);
        filter->UpdateOutputs();
        EXPECT_EQ(none, Flags(*filter)) << "nothing is published twice";
    }
}

TEST(BiquadFilterTests, TheDecibelCurveIsTheGainCurveInDecibels)
{
    const auto filter = MakeFilter(BiquadSettings[4]);
    // The frequencies lie far below, at and far above the peak's centre, so the conversion is
    // checked both near unity gain and at the boost. Exact equality requires both curves to come
    // from the same gain.
    for (float frequency : {20.0f, 2000.0f, 20000.0f})
    {
        const float gain = EvaluateCurve(*filter, CBiquadFilter::GainCurve, frequency);
        EXPECT_EQ(Math::FunctionsLibrary::TodB(gain), EvaluateCurve(*filter, CBiquadFilter::GainDbCurve, frequency));
    }
}

TEST(BiquadFilterTests, UntilTheRateIsKnownTheFilterIsSilent)
{
    for (const SFilterSetting& setting : BiquadSettings)
    {
        SCOPED_TRACE(setting.what);
        // Init is left out on purpose, so the filter has parameters but no rate.
        std::unique_ptr<IFilter> filter(setting.make());
        const CParamsValues values(static_cast<int>(setting.params.size()), setting.params.data());
        filter->SetInputParams(values);
        EXPECT_EQ(std::vector<float>(3, 0.0f), ProcessMono(*filter, {1.0f, -0.5f, 0.25f}));

        // Even a ramp leaves it so.
        CDynamicParamsVariations ramp(2, static_cast<int>(setting.params.size()));
        for (int i = 0; i < values.GetCount(); ++i)
        {
            ramp.GetVariations()[0].SetValue(i, values.GetValue(i));
            ramp.GetVariations()[1].SetValue(i, 1.0f);
        }
        EXPECT_EQ(std::vector<float>(3, 0.0f), ProcessMono(*filter, {1.0f, -0.5f, 0.25f}, &ramp));
        filter->UpdateOutputs();
        EXPECT_EQ(0.0f, filter->GetOutputCurvesValues().GetValue(0).Evaluate(100.0f));
    }
}

TEST(BiquadFilterTests, AtRateZeroEveryFrequencyIsEvaluatedAsZeroHertz)
{
    // A low pass at 1000 Hz attenuates 15000 Hz strongly, so finding its value at 0 Hz there
    // cannot be a coincidence.
    const auto filter = MakeFilter({"low pass", MakeNew<CLowPassFilter>, {1000.0f}});
    const float atZero = EvaluateCurve(*filter, CBiquadFilter::GainCurve, 0.0f);
    bool keep = false;
    filter->Init(0.0, keep);
    EXPECT_EQ(atZero, EvaluateCurve(*filter, CBiquadFilter::GainCurve, 15000.0f));
    EXPECT_EQ(0.0f, EvaluateCurve(*filter, CBiquadFilter::PhaseCurve, 15000.0f));
}

TEST(BiquadFilterTests, SkippedSamplesEmptyTheDelayLine)
{
    // A low pass rings for a while after an impulse.
    const auto ringing = MakeFilter({"low pass", MakeNew<CLowPassFilter>, {100.0f}});
    ProcessMono(*ringing, {1.0f});
    // The clone takes over the ringing delay line, so the two filters differ only in the number of
    // samples skipped next.
    std::unique_ptr<IFilter> skipped(ringing->Clone());
    auto& skippedBase = dynamic_cast<CBiquadFilter&>(*skipped);
    auto& ringingBase = dynamic_cast<CBiquadFilter&>(*ringing);
    // Skipping 0 samples must leave the delay line alone, while skipping a single one already
    // empties it.
    ringingBase.SkipSamples(0);
    skippedBase.SkipSamples(1);
    EXPECT_NE(0.0f, ProcessMono(*ringing, {0.0f})[0]);
    EXPECT_EQ(0.0f, ProcessMono(*skipped, {0.0f})[0]);

    // The silent path (tail 0) skips at once: it clears the outputs, takes the
    // block's values and restarts from rest.
    ProcessMono(*ringing, {1.0f});
    // The 7s show whether the silent path really clears the outputs. The context gets no inputs,
    // as silence needs none.
    CStreamBuffers out(1, 4, 7.0f);
    CProcessContext context;
    context.outputs = &out.Streams();
    context.sampleCount = 4;
    const CDynamicParamsVariations values = MakeVariations({{5000.0f}});
    context.variations = &values;
    EXPECT_FALSE(ringing->ProcessSilence(context));
    EXPECT_EQ(std::vector<float>(4, 0.0f), out.Channel(0));
    // A new filter at 5000 Hz is at rest. Equal outputs show both that the silent block's value
    // replaced 100 Hz and that nothing of the impulse remained.
    const auto fresh = MakeFilter({"low pass", MakeNew<CLowPassFilter>, {5000.0f}});
    EXPECT_EQ(ProcessMono(*fresh, {1.0f, 0.5f}), ProcessMono(*ringing, {1.0f, 0.5f}));
}

TEST(BiquadFilterTests, ACloneProcessesAsItsSourceWithCurvesOfItsOwn)
{
    for (const SFilterSetting& setting : BiquadSettings)
    {
        SCOPED_TRACE(setting.what);
        const auto source = MakeFilter(setting);
        // Leaves the delay line filled, so a clone that started from rest would give other samples
        // below.
        ProcessMono(*source, {1.0f, -1.0f, 0.5f});
        // The clone is taken while a curve update is pending.
        std::unique_ptr<IFilter> clone(source->Clone());
        ASSERT_NE(nullptr, clone);
        EXPECT_STREQ(source->GetProductInfo().GetName(), clone->GetProductInfo().GetName());
        // The pending update is copied, but no flag is raised until the clone publishes for
        // itself.
        EXPECT_EQ(std::vector<bool>(CurveCount, false), Flags(*clone));
        const std::vector<float> next = {0.25f, 0.0f, -0.75f, 0.1f};
        EXPECT_EQ(ProcessMono(*source, next), ProcessMono(*clone, next));

        clone->UpdateOutputs();
        source->UpdateOutputs();
        EXPECT_EQ(std::vector<bool>(CurveCount, true), Flags(*clone)) << "the pending update reaches the clone";
        for (int curve = 0; curve < CurveCount; ++curve)
        {
            // Each filter must own its curves. With shared ones, an update of one filter would
            // change what the other shows.
            EXPECT_NE(&source->GetOutputCurvesValues().GetValue(curve),
                      &clone->GetOutputCurvesValues().GetValue(curve));
            EXPECT_EQ(source->GetOutputCurvesValues().GetValue(curve).Evaluate(3000.0f),
                      clone->GetOutputCurvesValues().GetValue(curve).Evaluate(3000.0f));
        }
    }
}

TEST(BiquadFilterTests, VariationsWithTooFewValuesAreNotRead)
{
    // A peak filter has three parameters; orders of two values would be read
    // past their end.
    const auto filter = MakeFilter(BiquadSettings[4]);
    const auto reference = MakeFilter(BiquadSettings[4]);
    // One order that lacks the third value. It has to be ignored as a whole: taking over just the
    // 100 Hz would change the output.
    const CDynamicParamsVariations shortValues = MakeVariations({{100.0f, 1.0f}});
    // The start values equal the filter's current setting, so dropping the ramp gives the
    // reference output, while applying its 10 Hz increments would not.
    CDynamicParamsVariations shortRamp = MakeVariations({{2000.0f, 0.5f, 9.0f}, {10.0f, 0.0f, 0.0f}});
    shortRamp.GetVariations()[1].Resize(2, false);
    const std::vector<float> input = {1.0f, 0.0f, -0.5f, 0.25f};
    EXPECT_EQ(ProcessMono(*reference, input), ProcessMono(*filter, input, &shortValues));
    // Both filters have processed the same input before, so their delay lines still agree at the
    // start of this comparison.
    EXPECT_EQ(ProcessMono(*reference, input), ProcessMono(*filter, input, &shortRamp));
}

/// An impulse followed by ten seconds of silence through low-frequency
/// filters that ring long: every output is 0 or a normal number, and the
/// filters end in exact silence.
TEST(BiquadFilterTests, ADecayEndsInZerosNotSubnormals)
{
    const SFilterSetting lowFrequency[] = {
        {"low pass at 20 Hz", MakeNew<CLowPassFilter>, {20.0f}},
        {"high pass at 10 Hz", MakeNew<CHighPassFilter>, {10.0f}},
        {"low shelf at 10 Hz, +40 dB", MakeNew<CLowShelfFilter>, {10.0f, 40.0f}},
        {"peak at 50 Hz, +12 dB", MakeNew<CPeakFilter>, {50.0f, 1.0f, 12.0f}},
    };
    constexpr int Block = 512;
    for (const SFilterSetting& setting : lowFrequency)
    {
        SCOPED_TRACE(setting.what);
        const auto filter = MakeFilter(setting);
        CStreamBuffers in(1, Block);
        CStreamBuffers out(1, Block);
        CProcessContext context;
        context.inputs = &in.Streams();
        context.outputs = &out.Streams();
        context.sampleCount = Block;
        // The impulse is the first sample of the first block only; the loop removes it once that
        // block is processed.
        in.At(0, 0) = 1.0f;
        bool sawSound = false;
        // 480000 / 512 rounds down to 937 blocks, or 479744 samples, just under ten seconds at
        // 48000 Hz.
        for (int block = 0; block < 48000 * 10 / Block; ++block)
        {
            filter->Process(context);
            in.At(0, 0) = 0.0f;
            for (float y : out.Channel(0))
            {
                ASSERT_TRUE(IsZeroOrNormal(y)) << "block " << block << ": " << y;
                sawSound = sawSound || y != 0.0f;
            }
        }
        // Guards against a filter that passes the zero checks simply because it never produced a
        // sound.
        EXPECT_TRUE(sawSound);
        // The buffer now holds the last block, which must be exactly zero throughout, not merely
        // small.
        EXPECT_EQ(std::vector<float>(Block, 0.0f), out.Channel(0));
    }
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
