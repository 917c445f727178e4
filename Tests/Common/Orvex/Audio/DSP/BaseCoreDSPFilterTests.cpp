#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Core/Utilities/Collection.h"

#include "Support/AllocationCounter.h"
#include "Support/DSP/RecordingFilter.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::DataModel::Objects::CCurveInfo;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstCurveInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Tests::CNoAllocationScope;
using Orvex::Tests::CRecordingFilter;
using Orvex::Tests::CStreamBuffers;

namespace {

std::vector<std::string> Events(const CRecordingFilter& filter)
{
    return std::vector<std::string>(filter.events.begin(), filter.events.end());
}

/// One block of `samples` samples with outputs filled with a marker value, so
/// that processed (1), cleared (0) and untouched (7) outputs tell apart.
struct CBlock
{
    explicit CBlock(int samples, int channels = 1) : input(channels, samples, 0.0f), output(channels, samples, 7.0f)
    {
        context.inputs = &input.Streams();
        context.outputs = &output.Streams();
        context.sampleCount = samples;
    }

    CStreamBuffers input;
    CStreamBuffers output;
    CProcessContext context;
};

} // namespace

TEST(BaseCoreDSPFilterTests, InitStoresTheRateThenResetsParamsStateAndOutputsInOrder)
{
    CRecordingFilter filter;
    EXPECT_EQ(filter.GetSampleRate(), 0.0);
    bool reset = false;
    filter.Init(48000.0, reset);
    EXPECT_EQ(filter.GetSampleRate(), 48000.0);
    EXPECT_EQ(Events(filter),
              (std::vector<std::string>{"OnInit", "ResetState", "UpdateOutputParams", "UpdateOutputCurves"}));

    filter.events.clear();
    reset = true;
    filter.Init(44100.0, reset);
    EXPECT_EQ(Events(filter), (std::vector<std::string>{"OnInit", "SetInputParams", "ResetState",
                                                        "UpdateOutputParams", "UpdateOutputCurves"}));
    EXPECT_EQ(filter.lastParams, (std::vector<float>{1.0f, 2.0f})) << "the defaults in description order";

    filter.events.clear();
    filter.forceReset = true;
    reset = false;
    filter.Init(44100.0, reset);
    EXPECT_TRUE(reset) << "OnInit may ask for the reset; the caller reads the flag";
    EXPECT_EQ(filter.Count("SetInputParams"), 1);
}

TEST(BaseCoreDSPFilterTests, AFilterAwaitsItsFirstBlockAfterInitAndReset)
{
    CRecordingFilter filter;
    EXPECT_TRUE(filter.AwaitsFirstBlock());
    bool reset = true;
    filter.Init(44100.0, reset);
    EXPECT_TRUE(filter.AwaitsFirstBlock()) << "what Init set is the state audio starts in";
    CBlock block(8);
    filter.Process(block.context);
    EXPECT_FALSE(filter.AwaitsFirstBlock());

    filter.Reset();
    EXPECT_TRUE(filter.AwaitsFirstBlock());
    filter.ProcessSilence(block.context);
    EXPECT_FALSE(filter.AwaitsFirstBlock()) << "a silent block counts, its tail run or not";

    reset = false;
    filter.Init(48000.0, reset);
    CRecordingFilter partner;
    CBaseCoreDSPFilter::ProcessPair(filter, block.context, partner, block.context);
    EXPECT_FALSE(filter.AwaitsFirstBlock());
    EXPECT_FALSE(partner.AwaitsFirstBlock());
}

TEST(BaseCoreDSPFilterTests, ProcessRunsTheBlockOnlyWithBothStreamVectors)
{
    CRecordingFilter filter;
    CBlock block(8);
    CDynamicParamsVariations variations(1, 2);
    block.context.variations = &variations;
    filter.Process(block.context);
    EXPECT_EQ(Events(filter), (std::vector<std::string>{"ProcessBlock", "PostProcess"}));
    EXPECT_EQ(filter.lastVariations, &variations);
    EXPECT_EQ(block.output.Channel(0), std::vector<float>(8, 1.0f));

    filter.events.clear();
    block.context.inputs = nullptr;
    filter.Process(block.context);
    EXPECT_EQ(Events(filter), (std::vector<std::string>{"PostProcess"}));
}

TEST(BaseCoreDSPFilterTests, SilenceIsProcessedOnlyWhileTheTailLasts)
{
    // Tail 1000, blocks of 512: the counter reads 0 and 512 before the first two
    // blocks (both below 1000: processed), then 1024 (the tail is over).
    CRecordingFilter filter(1000, 2, 1);
    CBlock block(512);
    const bool expected[] = {true, true, false};
    for (int b = 0; b < 3; ++b)
    {
        block.output.Fill(7.0f);
        EXPECT_EQ(filter.ProcessSilence(block.context), expected[b]) << "block " << b;
    }
    EXPECT_EQ(filter.Count("ProcessBlock"), 2);
    EXPECT_EQ(filter.lastInputCount, 2) << "as many silent inputs as the filter declares";
    EXPECT_EQ(filter.lastInputSamples, 512);
    EXPECT_NE(filter.lastPostInputs, block.context.inputs) << "PostProcess sees the silent inputs";
    EXPECT_EQ(filter.skipped, std::vector<int>{512});
    EXPECT_EQ(block.output.Channel(0), std::vector<float>(512, 0.0f)) << "the third block only clears";

    filter.Process(block.context);
    EXPECT_TRUE(filter.ProcessSilence(block.context)) << "a non-silent block restarts the tail";
    EXPECT_TRUE(filter.ProcessSilence(block.context));
    EXPECT_FALSE(filter.ProcessSilence(block.context));
}

TEST(BaseCoreDSPFilterTests, WithoutTailSilenceOnlyTakesParamsSkipsAndClears)
{
    for (int tail : {0, -5})
    {
        CRecordingFilter filter(tail);
        CBlock block(64);
        CDynamicParamsVariations variations(1, 2);
        variations.GetVariations()[0].SetValue(0, 3.0f);
        variations.GetVariations()[0].SetValue(1, 4.0f);
        block.context.variations = &variations;
        EXPECT_FALSE(filter.ProcessSilence(block.context)) << "tail " << tail;
        EXPECT_EQ(Events(filter), (std::vector<std::string>{"SetInputParams", "SkipSamples"})) << "tail " << tail;
        EXPECT_EQ(filter.lastParams, (std::vector<float>{3.0f, 4.0f}));
        EXPECT_EQ(filter.skipped, std::vector<int>{64});
        EXPECT_EQ(block.output.Channel(0), std::vector<float>(64, 0.0f));
    }
}

TEST(BaseCoreDSPFilterTests, SilenceWithoutOutputsChangesNothing)
{
    CRecordingFilter filter(100);
    CBlock block(64);
    block.context.outputs = nullptr;
    EXPECT_FALSE(filter.ProcessSilence(block.context));
    EXPECT_TRUE(filter.events.empty());
    block.context.outputs = &block.output.Streams();
    EXPECT_TRUE(filter.ProcessSilence(block.context)) << "the counter did not move";
}

TEST(BaseCoreDSPFilterTests, CopiesCarryDescriptionsAndTheSilenceCount)
{
    CRecordingFilter filter(100);
    CBlock block(128);
    filter.ProcessSilence(block.context);
    std::unique_ptr<IFilter> copy(filter.Clone());
    EXPECT_FALSE(copy->ProcessSilence(block.context)) << "the copy's tail is over too";
    ASSERT_EQ(copy->GetInputParamsInfo().GetCount(), 2);
    EXPECT_STREQ(copy->GetInputParamsInfo().Get(1).GetName(), "B");
}

TEST(BaseCoreDSPFilterTests, DescriptionSettersCopyExactlyTheGivenDescriptions)
{
    CRecordingFilter filter;
    const CParamInfo params[] = {CParamInfo(1, 0, 4, 2, "Level", "dB", nullptr, nullptr, false)};
    const Orvex::CoreUtilities::TCollection<CParamInfo, IConstParamInfo> one(1, params);
    filter.SetInputParamsInfo(one);
    ASSERT_EQ(filter.GetInputParamsInfo().GetCount(), 1) << "two descriptions became one";
    EXPECT_STREQ(filter.GetInputParamsInfo().Get(0).GetName(), "Level");
    filter.SetOutputParamsInfo(one);
    EXPECT_STREQ(filter.GetOutputParamsInfo().Get(0).GetUnit(), "dB");

    const CCurveInfo curves[] = {CCurveInfo("Response"), CCurveInfo("Phase")};
    filter.SetOutputCurvesInfo(Orvex::CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo>(2, curves));
    ASSERT_EQ(filter.GetOutputCurvesInfo().GetCount(), 2);
    EXPECT_STREQ(filter.GetOutputCurvesInfo().Get(1).GetName(), "Phase");
}

TEST(BaseCoreDSPFilterTests, FiltersWithoutOutputsShareEmptyOnes)
{
    CRecordingFilter first;
    CRecordingFilter second;
    EXPECT_EQ(&first.GetOutputCurvesValues(), &second.GetOutputCurvesValues());
    EXPECT_EQ(&first.GetOutputCurvesDirty(), &second.GetOutputCurvesDirty());
    EXPECT_NE(static_cast<void*>(&first.GetOutputCurvesDirty()),
              static_cast<void*>(&first.GetOutputSurfacesDirty()));
    EXPECT_EQ(&first.GetOutputParamsValues(), &second.GetOutputParamsValues());
    EXPECT_EQ(first.GetOutputParamsValues().GetCount(), 0);
    EXPECT_EQ(first.GetOutputStringsValues().GetCount(), 0);
    EXPECT_EQ(first.GetOutputSurfacesValues().GetCount(), 0);
    EXPECT_EQ(first.GetOutputSurfacesDirty().GetCount(), 0);
    EXPECT_EQ(first.GetLegacyPresets().GetCount(), 0);
    EXPECT_EQ(first.GetOutputDataSync(), nullptr);
    EXPECT_EQ(first.GetLatency(), 0);
}

TEST(BaseCoreDSPFilterTests, BlocksAllocateNothing)
{
    CRecordingFilter filter(600);
    CBlock block(512);
    CDynamicParamsVariations variations(1, 2);
    block.context.variations = &variations;
    filter.GetOutputCurvesValues();
    filter.GetLegacyPresets();
    CNoAllocationScope scope("filter base blocks");
    filter.Process(block.context);
    filter.ProcessSilence(block.context);
    filter.ProcessSilence(block.context);
    filter.ProcessSilence(block.context);
    filter.UpdateOutputs();
}
