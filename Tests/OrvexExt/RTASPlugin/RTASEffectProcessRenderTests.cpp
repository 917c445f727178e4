/*
 * Drives an RTAS effect process one block at a time through a hosted instance and checks what
 * reaches the filter and what lands in the host's buffers. Most tests hand the process a probe
 * filter, edit controls or fill inputs, render a block, then read the probe's record of it. The
 * probe's orders, starts, steps and first inputs describe the latest block, while its silent,
 * normal and update counters accumulate, so tests that render several blocks compare before and
 * after. One test runs the real product twice in parallel and compares the outputs sample by
 * sample.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"
#include "Support/DSP/NonFiniteSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;
using OrvexExt::Tests::CProbeFilter;
using Platform::HostSDK::EHostEventKind;
using Platform::HostSDK::EHostEventOrigin;
using Platform::HostSDK::SHostInstanceSettings;

namespace {

// Host controls count from 1 and the bypass is control 1, so the probe's own parameters begin at
// 2. Its two inputs take 2 and 3, which puts its first output, the peak, on 4.
constexpr int LevelControl = 2;
constexpr int PeakControl = 4;

SHostInstanceSettings Channels(int inputs, int outputs)
{
    SHostInstanceSettings settings;
    settings.inputChannels = static_cast<std::int16_t>(inputs);
    settings.outputChannels = static_cast<std::int16_t>(outputs);
    return settings;
}

/// A host's instance of the probe filter at 44100 Hz, with its filter at hand.
class CRenderTest : public ::testing::Test
{
protected:
    // The same raw pointer goes to the member and to the hosted instance, so a test can read the
    // probe while the process runs it. The fixture never deletes it.
    explicit CRenderTest(CProbeFilter* probe = new CProbeFilter(), const SHostInstanceSettings& settings = {})
        : filter(probe), hosted(probe, settings)
    {
    }

    // The range given to ToControl has to be the parameter's own, 0 to 1, or the value would
    // arrive scaled.
    void SetLevel(float value) { hosted.Host().EditControl(LevelControl, ToControl(value, 0.0f, 1.0f)); }

    CProbeFilter* filter;
    CHostedProcess hosted;
};

} // namespace

TEST_F(CRenderTest, AChangedParameterRampsLinearlyAcrossTheBlockThenStays)
{
    hosted.Render(100);
    // The tests read orders as how much the block passed: 0 for nothing, 1 for start values alone,
    // 2 for start values with a step per sample.
    EXPECT_EQ(filter->orders, 1) << "the first block passes the values once";
    EXPECT_FLOAT_EQ(filter->start[0], 0.0f);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 0) << "then nothing while nothing changes";

    // A change of 1.0 over 100 samples gives a step of 0.01. Sample 99 is therefore at 0.99, and
    // 1.0 falls on the first sample of the next block.
    SetLevel(1.0f);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 2);
    EXPECT_FLOAT_EQ(filter->start[0], 0.0f) << "from the old value at the first sample";
    EXPECT_FLOAT_EQ(filter->step[0], 0.01f) << "reaching the new one a sample after the block";
    EXPECT_FLOAT_EQ(filter->start[1], 0.0f) << "an unchanged parameter holds its value";
    EXPECT_FLOAT_EQ(filter->step[1], 0.0f);

    // One more block passes the settled value as a constant, which ends the ramp. Only the block
    // after that passes nothing.
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 1);
    EXPECT_FLOAT_EQ(filter->start[0], 1.0f);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 0);
}

TEST_F(CRenderTest, WhatTheHostSetsBeforeTheFirstBlockIsWhereAudioStarts)
{
    // The filter's output (wet) is 0, the input (dry) 1. A host restoring a
    // session sets controls and the bypass before it plays.
    hosted.FillInputs(1.0f);
    SetLevel(1.0f);
    // Both edits come before any block has been rendered, so there is no earlier value that audio
    // was heard with and nothing to ramp or fade from.
    hosted.Host().EditControl(1, kSDKControlOn);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 1) << "the values once, no ramp toward them";
    EXPECT_FLOAT_EQ(filter->start[0], 1.0f);
    // A 10 ms fade lasts 441 samples at 44100 Hz, so had one started here, all of these 100
    // samples would still be below the full dry level.
    for (int i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(hosted.outputs[0][static_cast<size_t>(i)], 1.0f) << "bypassed from sample " << i;

    // A new rate prepares the filter again: its first block starts afresh too.
    SetLevel(0.5f);
    // Edited before the rate changes, while the filter last ran at 1.0. Without the fresh start,
    // the next block would ramp down from 1.0 and fade out of the bypass.
    hosted.Host().EditControl(1, kSDKControlOff);
    ASSERT_EQ(hosted.Host().SetSampleRate(48000), kSDKNoError);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 1);
    EXPECT_FLOAT_EQ(filter->start[0], 0.5f);
    for (int i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(hosted.outputs[0][static_cast<size_t>(i)], 0.0f) << "processed from sample " << i;

    // While audio runs, edits ramp and the bypass fades as ever.
    SetLevel(1.0f);
    // At 48000 Hz the 10 ms fade takes 480 samples, so after 100 of them the output has covered
    // only about a fifth of the way from wet to dry.
    hosted.Host().EditControl(1, kSDKControlOn);
    hosted.Render(100);
    EXPECT_EQ(filter->orders, 2);
    EXPECT_FLOAT_EQ(filter->start[0], 0.5f);
    EXPECT_GT(hosted.outputs[0][99], 0.0f);
    EXPECT_LT(hosted.outputs[0][99], 1.0f);
}

TEST_F(CRenderTest, AZeroLengthBlockRecordsNoRampAndTakesTheSilentPath)
{
    // The first block passes the initial values and the second passes nothing, so the level edit
    // below is the only change still pending.
    hosted.Render(64);
    hosted.Render(64);
    SetLevel(0.5f);
    const int silentBefore = filter->silentBlocks;
    // A block of no samples has nothing above the silence threshold, and no length over which a
    // ramp could be spread.
    hosted.Render(0);
    EXPECT_EQ(filter->silentBlocks, silentBefore + 1);
    EXPECT_NE(filter->orders, 2);

    hosted.Render(50);
    // The change was not used up by the empty block: the ramp still starts at the old 0.0 and
    // covers 0.5 in 50 samples, a step of 0.01.
    EXPECT_EQ(filter->orders, 2) << "the ramp waits for a block with samples";
    EXPECT_FLOAT_EQ(filter->start[0], 0.0f);
    EXPECT_FLOAT_EQ(filter->step[0], 0.01f);
}

TEST_F(CRenderTest, SilenceIsEverySampleAtMostOneTenthOfANanoInMagnitude)
{
    // The float nearest to 1e-10 lies just above it: its magnitude is compared
    // in double precision, so 9.9e-11 is the largest silent sample here.
    struct SCase
    {
        float sample;
        int channel;
        bool silent;
    };
    // NaN and the infinities count as silent because the filter gets them as zeros. The last rows
    // show that one loud sample on either channel is enough to make the block normal.
    const SCase cases[] = {
        {9.9e-11f, 0, true},
        {-9.9e-11f, 1, true},
        {std::numeric_limits<float>::quiet_NaN(), 0, true},
        {std::numeric_limits<float>::infinity(), 0, true},
        {-std::numeric_limits<float>::infinity(), 1, true},
        {1e-10f, 0, false},
        {2e-10f, 0, false},
        {-2e-10f, 1, false},
        {0.5f, 1, false},
    };
    for (const SCase& c : cases)
    {
        // The background is half the threshold in magnitude: silent, yet neither zero nor
        // positive. The single sample placed at 77 therefore decides the outcome alone, and it is
        // found only if the scan goes past the start of the block.
        hosted.FillInputs(-5e-11f);
        hosted.inputs[static_cast<size_t>(c.channel)][77] = c.sample;
        // All cases share one fixture and the counters keep growing, so each case looks at the
        // differences. Exactly one of the two may move.
        const int silentBefore = filter->silentBlocks;
        const int normalBefore = filter->normalBlocks;
        hosted.Render(128);
        EXPECT_EQ(filter->silentBlocks - silentBefore, c.silent ? 1 : 0) << c.sample << " on " << c.channel;
        EXPECT_EQ(filter->normalBlocks - normalBefore, c.silent ? 0 : 1) << c.sample << " on " << c.channel;
    }

    hosted.FillInputs(0.0f);
    // The block covers samples 0 to 127, so 128 is the first one the silence test must not look
    // at.
    hosted.inputs[0][128] = 1.0f;
    const int silentBefore = filter->silentBlocks;
    hosted.Render(128);
    EXPECT_EQ(filter->silentBlocks, silentBefore + 1) << "only the block's samples count";
}

TEST_F(CRenderTest, NonFiniteInputSamplesReachTheFilterAsSilence)
{
    // The remaining samples stay at 0.5 so that the block is not silent and goes down the normal
    // path.
    hosted.FillInputs(0.5f);
    hosted.inputs[0][0] = std::numeric_limits<float>::quiet_NaN();
    hosted.inputs[1][0] = -std::numeric_limits<float>::infinity();
    hosted.Render(64);
    EXPECT_EQ(filter->normalBlocks, 1);
    EXPECT_FLOAT_EQ(filter->firstInputs[0], 0.0f);
    EXPECT_FLOAT_EQ(filter->firstInputs[1], 0.0f);
    EXPECT_TRUE(std::isnan(hosted.inputs[0][0])) << "the host's buffer stays as it was";

    // The NaN is still in the host's buffer, so it has to be replaced again. Once a finite sample
    // takes its place, that sample comes through unchanged.
    hosted.Render(64);
    EXPECT_FLOAT_EQ(filter->firstInputs[0], 0.0f) << "each block is read anew";
    hosted.inputs[0][0] = 0.25f;
    hosted.Render(64);
    EXPECT_FLOAT_EQ(filter->firstInputs[0], 0.25f);
}

TEST(RTASEffectProcessRenderTests, TheProductHearsNonFiniteInputSamplesAsSilence)
{
    using namespace PluginsFilters::QuillonParams;
    using PluginsFilters::CZuroravoQuillon;
    // Twin instances get the same edits and the same signal, except that one has a non-finite
    // sample where the other has 0. If replacement works, their outputs are identical.
    CHostedProcess faulty(new CZuroravoQuillon());
    CHostedProcess clean(new CZuroravoQuillon());
    // A band with some ringing on the mid, so that a fault would stay.
    const int active = CZuroravoQuillon::ChannelParam(0, BandParam(2, BandActive)) + 2;
    // Filter parameter p is info p + 1, because the bypass comes first, and control p + 2, because
    // controls count from 1. That is why the info below is looked up at gain - 1.
    const int gain = CZuroravoQuillon::ChannelParam(0, BandParam(2, BandGain)) + 2;
    const auto& gainInfo = faulty.Process().GetCore().GetInputParamsInfo().Get(gain - 1);
    for (CHostedProcess* hosted : {&faulty, &clean})
    {
        hosted->Host().EditControl(active, kSDKControlOn);
        hosted->Host().EditControl(gain, ToControl(9.0f, gainInfo.GetMin(), gainInfo.GetMax()));
    }
    // Faults go into blocks 0, 3 and 6, on channels 0, 1 and 0, one kind each. The blocks in
    // between would reveal a fault that lingers in the filter's state.
    for (int block = 0; block < 8; ++block)
    {
        // The phase runs on across blocks, and the 40-sample offset makes the channels differ, so
        // the side signal is not empty.
        for (CHostedProcess* hosted : {&faulty, &clean})
            for (size_t channel = 0; channel < hosted->inputs.size(); ++channel)
                for (int i = 0; i < 256; ++i)
                    hosted->inputs[channel][static_cast<size_t>(i)] =
                        0.5f *
                        std::sin(0.03f * static_cast<float>(i + 256 * block + 40 * static_cast<int>(channel)));
        if (block % 3 == 0)
        {
            faulty.inputs[static_cast<size_t>(block % 2)][100] = Orvex::Tests::NonFiniteSamples[block / 3];
            clean.inputs[static_cast<size_t>(block % 2)][100] = 0.0f;
        }
        faulty.Render(256);
        clean.Render(256);
        // The comparison is exact. A NaN in the output would fail it too, since NaN equals
        // nothing.
        for (size_t channel = 0; channel < faulty.outputs.size(); ++channel)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(faulty.outputs[channel][static_cast<size_t>(i)],
                          clean.outputs[channel][static_cast<size_t>(i)])
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }
}

TEST(RTASEffectProcessRenderTests, FilterChannelsTheHostLacksReadZerosAndAreNotTested)
{
    // The filter has two channels each way and the host only one, so filter channel 1 has no host
    // buffer on either side.
    auto* filter = new CProbeFilter(2, 2);
    filter->wet = 0.75f;
    CHostedProcess hosted(filter, Channels(1, 1));
    hosted.FillInputs(0.25f);
    hosted.Render(32);
    EXPECT_EQ(filter->normalBlocks, 1);
    EXPECT_FLOAT_EQ(hosted.outputs[0][0], 0.75f) << "filter output 1 goes nowhere";
    ASSERT_EQ(filter->inputStreams, 2);
    EXPECT_EQ(filter->inputStrides[0], 1);
    EXPECT_FLOAT_EQ(filter->firstInputs[0], 0.25f);
    // With a stride of 0 the filter reads the same sample again for every position, so no zeroed
    // buffer as long as the block is needed.
    EXPECT_EQ(filter->inputStrides[1], 0) << "one zero stands for the whole channel";
    EXPECT_FLOAT_EQ(filter->firstInputs[1], 0.0f);
    EXPECT_EQ(filter->outputStreams, 2);

    hosted.FillInputs(0.0f);
    hosted.Render(32);
    EXPECT_EQ(filter->silentBlocks, 1) << "host channel 0 alone decides";
}

TEST(RTASEffectProcessRenderTests, NullChannelBuffersOfTheHostReadZerosAndWriteNowhere)
{
    auto* filter = new CProbeFilter(2, 2);
    filter->wet = 0.75f;
    CHostedProcess hosted(filter);
    std::vector<float> input(64, 0.25f);
    std::vector<float> output(64, 9.0f);
    // Input 0 and output 1 are missing, so each direction has one gap and one real buffer. The 9.0
    // in the output is a marker that the render has to overwrite up to the last sample.
    float* inputs[] = {nullptr, input.data()};
    float* outputs[] = {output.data(), nullptr};
    hosted.Host().Render(inputs, outputs, 64);
    ASSERT_EQ(filter->inputStreams, 2);
    EXPECT_EQ(filter->inputStrides[0], 0) << "the missing channel reads one zero";
    EXPECT_FLOAT_EQ(filter->firstInputs[0], 0.0f);
    EXPECT_FLOAT_EQ(filter->firstInputs[1], 0.25f);
    EXPECT_FLOAT_EQ(output[63], 0.75f);

    // The block before had 0.25 on channel 1 and was not silent, so the count of 1 comes from this
    // call alone.
    hosted.Host().Render(nullptr, outputs, 64);
    EXPECT_EQ(filter->silentBlocks, 1) << "no input buffers at all: silence";

    CHostedProcess passing(new CProbeFilter(2, 0));
    passing.Host().Render(inputs, outputs, 64);
    EXPECT_FLOAT_EQ(output[0], 0.0f) << "a filter without outputs passes a missing input as silence";
}

namespace {

/// A probe whose outputs are a product of its "wet" value, so that they
/// show the floating-point mode of the render.
class CScalingProbe : public CProbeFilter
{
public:
    // Ignores inputs and parameters and multiplies anew for every sample, so the product is
    // computed in whatever floating-point mode the render has set.
    void ProcessBlock(const Orvex::Containers::IConstVector<Orvex::Audio::DSP::IAudioStream>&,
                      Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Orvex::Audio::DSP::IParamsVariations*) override
    {
        for (int c = 0; c < outputs.GetCount(); ++c)
            for (int i = 0; i < sampleCount; ++i)
                outputs.Get(c).GetSamples()[i] = wet * factor;
    }

    // Volatile forces the multiplication to happen at run time. A product folded by the compiler
    // would not show the mode of the thread.
    volatile float factor = 0.5f;
};

} // namespace

TEST(RTASEffectProcessRenderTests, SubnormalResultsAreZeroDuringTheRenderOnly)
{
    auto* filter = new CScalingProbe();
    filter->wet = std::numeric_limits<float>::min();
    CHostedProcess hosted(filter);
    // A loud input keeps the block off the silent path, so that ProcessBlock runs.
    hosted.FillInputs(0.5f);
    hosted.Render(16);
    EXPECT_EQ(hosted.outputs[0][0], 0.0f) << "half the smallest normal number is subnormal";

    // The same product, now outside the render, has to stay above zero. Volatile again keeps it
    // from being computed in advance.
    volatile float smallest = std::numeric_limits<float>::min();
    EXPECT_GT(smallest * filter->factor, 0.0f) << "the host thread's own mode is back";
}

TEST(RTASEffectProcessRenderTests, AFilterWithoutAudioOutputsPassesTheHostsInputsThrough)
{
    CHostedProcess hosted(new CProbeFilter(2, 0), Channels(2, 3));
    // The two channels carry different values so that a swap would show, and the outputs start at
    // 9.0 so that untouched samples can be told from written ones.
    hosted.inputs[0].assign(CHostedProcess::MaxFrames, 0.5f);
    hosted.inputs[1].assign(CHostedProcess::MaxFrames, -0.25f);
    for (auto& output : hosted.outputs)
        output.assign(CHostedProcess::MaxFrames, 9.0f);
    hosted.Render(64);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_FLOAT_EQ(hosted.outputs[0][i], 0.5f) << i;
        ASSERT_FLOAT_EQ(hosted.outputs[1][i], -0.25f) << i;
        // The third output has no input to copy, so it is cleared rather than left holding what
        // the host had there.
        ASSERT_FLOAT_EQ(hosted.outputs[2][i], 0.0f) << i;
    }
    EXPECT_FLOAT_EQ(hosted.outputs[0][64], 9.0f) << "nothing beyond the block";
}

TEST_F(CRenderTest, TheBypassControlCrossfadesLinearlyOverTenMilliseconds)
{
    // The filter's output (wet) is 0, the input (dry) 1.
    hosted.FillInputs(1.0f);
    // A block has to run first: a bypass set before any audio would take effect at once, without a
    // fade.
    hosted.Render(512);
    EXPECT_FLOAT_EQ(hosted.outputs[0][511], 0.0f);

    hosted.Host().EditControl(1, kSDKControlOn);
    hosted.Render(1024);
    const std::vector<float>& out = hosted.outputs[0];
    const int fade = 441; // 10 ms at 44100 Hz
    // The slope is taken from the output itself, so the test does not depend on whether the first
    // sample already includes one step.
    const float step = out[1] - out[0];
    EXPECT_NEAR(step, 1.0f / fade, 1e-6f);
    for (int i = 1; i < fade - 1; ++i)
        ASSERT_NEAR(out[static_cast<size_t>(i)] - out[static_cast<size_t>(i - 1)], step, 1e-5f) << i;
    // Samples 440 and 441 are left unchecked, which allows the fade to end a sample earlier or
    // later. From 442 on the output has to be exactly dry.
    EXPECT_LT(out[fade - 3], 1.0f) << "still fading";
    for (int i = fade + 1; i < 1024; ++i)
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], 1.0f) << "bypassed: the dry input at " << i;

    hosted.Host().EditControl(1, kSDKControlOff);
    hosted.Render(1024);
    // The fade back may already have moved by up to two steps here, 2 / 441 or about 0.0045.
    EXPECT_NEAR(hosted.outputs[0][0], 1.0f, 2.0f / fade) << "and back";
    EXPECT_FLOAT_EQ(hosted.outputs[0][1000], 0.0f);
}

TEST_F(CRenderTest, OutputsArePushedAtTheSyncRate)
{
    // 44100 Hz / 50 per second: a push every 882 samples, on the first block
    // boundary at or after it, and on the first block after a rate is set.
    hosted.Process().GetCore().GetMIDIController().GetAutomationOutputSettings().Get(0).SetEnabled(true);
    std::vector<int> pushes;
    for (int block = 1; block <= 19; ++block)
    {
        // Every block has its own peak, -59 in the first and -41 in the nineteenth, so a recorded
        // value tells which block pushed it.
        filter->peak = -60.0f + block;
        const int before = filter->updateCount;
        hosted.Render(100);
        if (filter->updateCount != before)
            pushes.push_back(block);
    }
    // Block 10 begins after 900 samples, the first boundary past 882, and block 19 after 1800, the
    // first past 1764.
    EXPECT_EQ(pushes, (std::vector<int>{1, 10, 19}));

    const auto peaks = hosted.Host().GetEventLog().GetEvents(EHostEventKind::Automation, PeakControl);
    ASSERT_EQ(peaks.size(), 3u) << "recorded as automation";
    EXPECT_EQ(peaks[1].origin, EHostEventOrigin::Plugin);
    // The second push came from block 10, where the peak was -60 + 10 = -50.
    EXPECT_EQ(peaks[1].value, ToControl(-50.0f, -60.0f, 0.0f));
    EXPECT_FLOAT_EQ(hosted.Process().GetOutputAdapters().Get(0).GetValue(), -41.0f);
}

TEST_F(CRenderTest, AnOutputWithoutAutomationOnlyShowsOnItsControl)
{
    ASSERT_FALSE(hosted.Process().GetCore().GetMIDIController().GetAutomationOutputSettings().Get(0).IsEnabled())
        << "the default";
    filter->peak = -30.0f;
    // One block is enough, since the first block after a rate is set pushes at once.
    hosted.Render(100);
    EXPECT_TRUE(hosted.Host().GetEventLog().GetEvents(EHostEventKind::Automation, PeakControl).empty());
    EXPECT_EQ(hosted.Host().GetControlValue(PeakControl), ToControl(-30.0f, -60.0f, 0.0f));
    EXPECT_FLOAT_EQ(hosted.Process().GetOutputAdapters().Get(0).GetValue(), -30.0f);
}
