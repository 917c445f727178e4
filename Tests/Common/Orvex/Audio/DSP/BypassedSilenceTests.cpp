#include "Orvex/Audio/DSP/FilterBypassManager.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"

#include "Support/AllocationCounter.h"
#include "Support/DSP/RecordingFilter.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::Tests::CNoAllocationScope;
using Orvex::Tests::CRecordingFilter;
using Orvex::Tests::CStreamBuffers;

namespace {

/// A manager and a recording filter at 44100 Hz with a 1 ms fade, driven
/// either through the filter interface or through the filter's own class.
struct SBypassLane
{
    explicit SBypassLane(int tail) : filter(tail)
    {
        filter.output = 0.25f;
        manager.SetSampleRate(44100.0);
        manager.SetFadeTime(1.0f);
    }

    CFilterBypassManager manager;
    CRecordingFilter filter;
    CDynamicParamsVariations variations{1, 2};
};

/// One step of a run: whether the filter is bypassed, the block length, the
/// block's first parameter and whether the block is processed in place.
struct SStep
{
    bool bypassed;
    int samples;
    float param;
    bool inPlace;
};

} // namespace

/// Past its tail a bypassed filter skips the silence it would have cleared
/// into scratch buffers; everything it and the caller see must stay as on the
/// general path: outputs, the filter's calls, the samples it skipped and the
/// parameters it follows, through switches off and back on with their fades.
TEST(BypassedSilenceTests, TheShortPathMatchesTheGeneralPathBlockForBlock)
{
    const std::vector<SStep> steps = {
        {false, 32, 1.0f, true},  {true, 32, 2.0f, true},   {true, 32, 3.0f, false}, {true, 0, 3.5f, true},
        {true, 17, 4.0f, true},   {true, 512, 5.0f, false}, {false, 32, 6.0f, true}, {false, 32, 6.5f, false},
        {true, 64, 7.0f, true},   {false, 1, 7.5f, true},   {true, 300, 8.0f, true}, {true, 300, 9.0f, false},
        {false, 511, 9.5f, true}, {false, 32, 9.0f, true},
    };
    for (const int tail : {0, 40, 700})
    {
        SBypassLane general(tail);
        SBypassLane shortPath(tail);
        for (size_t s = 0; s < steps.size(); ++s)
        {
            const SStep& step = steps[s];
            std::vector<float> outputs[2];
            SBypassLane* lanes[] = {&general, &shortPath};
            for (int l = 0; l < 2; ++l)
            {
                SBypassLane& lane = *lanes[l];
                lane.manager.SetBypass(step.bypassed);
                lane.variations.GetVariations()[0].SetValue(0, step.param);
                CStreamBuffers input(1, step.samples);
                for (int i = 0; i < step.samples; ++i)
                    input.At(0, i) = static_cast<float>(i % 7) * 0.125f - 0.5f;
                CStreamBuffers separate(1, step.samples, 9.0f);
                CProcessContext context;
                context.inputs = &input.Streams();
                context.outputs = step.inPlace ? &input.Streams() : &separate.Streams();
                context.sampleCount = step.samples;
                context.variations = &lane.variations;
                if (l == 0)
                    lane.manager.Process(static_cast<IFilter&>(lane.filter), context);
                else
                    lane.manager.Process(lane.filter, context);
                outputs[l] = step.inPlace ? input.Channel(0) : separate.Channel(0);
            }
            const std::string where = "tail " + std::to_string(tail) + ", step " + std::to_string(s);
            EXPECT_EQ(outputs[0], outputs[1]) << where;
            EXPECT_EQ(general.filter.events, shortPath.filter.events) << where;
            EXPECT_EQ(general.filter.skipped, shortPath.filter.skipped) << where;
            EXPECT_EQ(general.filter.lastParams, shortPath.filter.lastParams) << where;
            EXPECT_EQ(general.manager.GetGain(), shortPath.manager.GetGain()) << where;
            general.filter.events.clear();
            shortPath.filter.events.clear();
        }
    }
}

TEST(BypassedSilenceTests, ABypassedFilterPastItsTailNeedsNoScratchBuffers)
{
    SBypassLane lane(0);
    lane.manager.SetFadeTime(0.0f);
    lane.manager.SetBypass(true);
    CStreamBuffers input(1, 8192, 0.5f);
    CProcessContext context{&input.Streams(), &input.Streams(), 8192, &lane.variations, 0};
    {
        CNoAllocationScope scope("a long bypassed block of a filter without a tail");
        lane.manager.Process(lane.filter, context);
    }
    EXPECT_EQ(input.Channel(0), std::vector<float>(8192, 0.5f));
    EXPECT_EQ(lane.filter.skipped, std::vector<int>{8192});
}
