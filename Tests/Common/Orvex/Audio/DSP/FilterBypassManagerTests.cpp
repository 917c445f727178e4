/*
 * Checks how a bypass manager mixes a filter's output with the dry input, and which gain, fading
 * flag and samples follow each switch. A test calls SetBypass, then pushes blocks through Process
 * or ProcessSilence. The gain advances per processed sample, so block lengths serve as the clock
 * of a fade. CBypassRig holds the manager, the filter and the parameter variations, and their
 * state carries over from block to block. Its constructor sets the rate before the fade time, and
 * the tests that set both again keep that order.
 */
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

/// 999.999952502551 / (10 ms * 44100 Hz), stored as float: the gain step of a
/// 10 ms fade at 44100 Hz (441 samples).
constexpr float Step44100At10ms = 0.0022675735f;

/// A manager around a recording filter at 44100 Hz with a 10 ms fade. The dry
/// input reads 1 and the filter writes 0, so every output sample is 1 - g for
/// the gain g used on it.
class CBypassRig
{
public:
    explicit CBypassRig(int tail = 0, int inputs = 1, int outputs = 1) : filter(tail, inputs, outputs)
    {
        filter.output = 0.0f;
        // With this rate and fade time the gain moves by 1000 / (10 * 44100) = 0.0022676 per
        // sample. A test that needs another fade calls SetFadeTime again afterwards.
        manager.SetSampleRate(44100.0);
        manager.SetFadeTime(10.0f);
    }

    /// Runs one block of `samples` samples and returns output channel 0.
    std::vector<float> Process(int samples)
    {
        CStreamBuffers input(1, samples, 1.0f);
        // The blend of 1 and 0 stays between 0 and 1, so a 7 left in the output marks a sample the
        // manager did not write.
        CStreamBuffers output(1, samples, 7.0f);
        manager.Process(filter, Context(input, output, samples));
        return output.Channel(0);
    }

    // The context holds addresses, not copies: both buffers must outlive it, and a value set later
    // in the rig's variations is seen by blocks that use it.
    CProcessContext Context(CStreamBuffers& input, CStreamBuffers& output, int samples)
    {
        CProcessContext context;
        context.inputs = &input.Streams();
        context.outputs = &output.Streams();
        context.sampleCount = samples;
        context.variations = &variations;
        return context;
    }

    CFilterBypassManager manager;
    CRecordingFilter filter;
    // One order of two values. Value 0 is the one a test changes.
    CDynamicParamsVariations variations{1, 2};
};

} // namespace

TEST(FilterBypassManagerTests, AFreshManagerIsActiveAndFullyWet)
{
    CFilterBypassManager manager;
    EXPECT_FALSE(manager.IsBypassed());
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(manager.GetGain(), 1.0f);
    // This filter keeps its own output value, 1, unlike the rig's 0. With a dry signal of 0.5, an
    // output of 1 can only be the filter's.
    CRecordingFilter filter;
    CStreamBuffers input(1, 4, 0.5f);
    CStreamBuffers output(1, 4);
    manager.Process(filter, CProcessContext{&input.Streams(), &output.Streams(), 4, nullptr, 0});
    EXPECT_EQ(output.Channel(0), std::vector<float>(4, 1.0f)) << "the filter writes the outputs itself";
}

TEST(FilterBypassManagerTests, TenMillisecondsAt44100FadeOutIn441Samples)
{
    CBypassRig rig;
    rig.manager.SetBypass(true);
    ASSERT_TRUE(rig.manager.IsFading());
    // A sample uses the stored gain first and the step follows, so this block outputs 1 - 1 = 0
    // and leaves 1 - s behind.
    const std::vector<float> first = rig.Process(1);
    EXPECT_EQ(first[0], 0.0f) << "the first sample uses the stored gain 1";
    EXPECT_EQ(rig.manager.GetGain(), 1.0f - Step44100At10ms);

    // 1 + 439 = 440 samples leave a gain of about 1 - 440 * 0.0022675735 = 0.00227, one step short
    // of the end.
    const std::vector<float> rest = rig.Process(439);
    EXPECT_TRUE(rig.manager.IsFading()) << "440 samples";
    EXPECT_GT(rig.manager.GetGain(), 0.0f);
    EXPECT_NEAR(rest[0], Step44100At10ms, 1e-7f) << "1 - (1 - s)";
    rig.Process(1);
    EXPECT_FALSE(rig.manager.IsFading()) << "441 samples";
    // Exactly 0 is required, although 441 rounded float subtractions need not land there by
    // themselves.
    EXPECT_EQ(rig.manager.GetGain(), 0.0f);
    EXPECT_TRUE(rig.manager.IsBypassed());
    EXPECT_EQ(rig.Process(16), std::vector<float>(16, 1.0f)) << "the next block is the input";
}

TEST(FilterBypassManagerTests, RequestingTheCurrentStateChangesNothing)
{
    CBypassRig rig;
    rig.manager.SetBypass(false);
    EXPECT_FALSE(rig.manager.IsFading());
    rig.manager.SetBypass(true);
    // About 1 - 100 * 0.0022676 = 0.773 is left, well inside the fade, so a restart or a jump
    // caused by the repeated request would show in the gain.
    rig.Process(100);
    const float gain = rig.manager.GetGain();
    rig.manager.SetBypass(true);
    rig.Process(1);
    EXPECT_EQ(rig.manager.GetGain(), gain - Step44100At10ms) << "the fade goes on the same way";
}

TEST(FilterBypassManagerTests, AReversalTurnsAroundAtTheCurrentGain)
{
    CBypassRig rig;
    rig.manager.SetBypass(true);
    rig.Process(100);
    const float turn = rig.manager.GetGain();
    rig.manager.SetBypass(false);
    EXPECT_TRUE(rig.manager.IsFading());
    // The first sample after the turn still uses the old gain, and only then does it rise.
    // Stepping before use would put a small jump into the output.
    const std::vector<float> out = rig.Process(2);
    EXPECT_EQ(out[0], 1.0f - turn) << "the signal stays continuous";
    EXPECT_GT(rig.manager.GetGain(), turn);
    int samples = 2;
    // The limit of 200 keeps a fade that never ends from hanging the test. The count starts at the
    // 2 samples already processed.
    while (rig.manager.IsFading() && samples < 200)
    {
        rig.Process(1);
        ++samples;
    }
    EXPECT_NEAR(samples, 100, 1) << "back to fully wet in about the time it faded";
    EXPECT_EQ(rig.manager.GetGain(), 1.0f);
    EXPECT_FALSE(rig.manager.IsBypassed());
}

TEST(FilterBypassManagerTests, WithoutFadeTimeTheSwitchIsImmediate)
{
    CBypassRig rig;
    rig.manager.SetFadeTime(0.0f);
    rig.manager.SetBypass(true);
    EXPECT_FALSE(rig.manager.IsFading());
    // The dry input is 1 and the filter writes 0, so the output value tells which path ran.
    EXPECT_EQ(rig.Process(8), std::vector<float>(8, 1.0f)) << "copied from the input";
    rig.manager.SetBypass(false);
    EXPECT_EQ(rig.Process(8), std::vector<float>(8, 0.0f)) << "processed directly";
}

TEST(FilterBypassManagerTests, ANewRateEndsTheFadeAtTheStatesGain)
{
    CBypassRig rig;
    rig.manager.SetBypass(true);
    rig.Process(50);
    // After 50 samples the gain is near 0.887. The new rate does not rescale the running fade but
    // jumps to 0, the final gain of the bypassed state.
    rig.manager.SetSampleRate(48000.0);
    EXPECT_FALSE(rig.manager.IsFading());
    EXPECT_EQ(rig.manager.GetGain(), 0.0f);

    // The fade time is given again for the new rate, so the switch back is caught halfway, this
    // time on its way up.
    rig.manager.SetFadeTime(10.0f);
    rig.manager.SetBypass(false);
    rig.Process(50);
    // The rate is the same as before, yet the call still ends the fade, now at 1 because the
    // filter is active.
    rig.manager.SetSampleRate(48000.0);
    EXPECT_EQ(rig.manager.GetGain(), 1.0f);
}

TEST(FilterBypassManagerTests, EndingTheFadeSwitchesAtOnceAndKeepsTheFadeTime)
{
    CBypassRig rig;
    rig.manager.SetBypass(true);
    // No sample has been processed since the switch, so the gain goes straight from 1 to 0.
    rig.manager.EndFade();
    EXPECT_FALSE(rig.manager.IsFading());
    EXPECT_EQ(rig.Process(8), std::vector<float>(8, 1.0f)) << "bypassed from the first sample";

    rig.manager.SetBypass(false);
    EXPECT_TRUE(rig.manager.IsFading()) << "the next switch fades again";
    // Fading in starts from gain 0: the samples use 0 and then s, which reads as 1 and 1 - s.
    EXPECT_EQ(rig.Process(2), (std::vector<float>{1.0f, 1.0f - Step44100At10ms}));
}

TEST(FilterBypassManagerTests, BypassedBlocksCopyTheInputWhileTheFilterFollowsOnSilence)
{
    // Without a tail the filter only has to take over the parameters; with 10000 samples of tail
    // it must still be run, on silence.
    for (int tail : {0, 10000})
    {
        CBypassRig rig(tail);
        rig.manager.SetFadeTime(0.0f);
        rig.manager.SetBypass(true);
        rig.variations.GetVariations()[0].SetValue(0, 5.0f);
        CStreamBuffers input(1, 32);
        // The values climb from -3 to 4.75 without repeating, so a shifted or partial copy would
        // not compare equal.
        for (int i = 0; i < 32; ++i)
            input.At(0, i) = static_cast<float>(i) * 0.25f - 3.0f;
        CStreamBuffers output(1, 32, 7.0f);
        rig.manager.Process(rig.filter, rig.Context(input, output, 32));
        EXPECT_EQ(output.Channel(0), input.Channel(0)) << "tail " << tail;
        if (tail == 0)
        {
            EXPECT_EQ(rig.filter.lastParams, (std::vector<float>{5.0f, 0.0f})) << "the block's parameters";
        }
        else
        {
            EXPECT_EQ(rig.filter.lastVariations, &rig.variations);
            EXPECT_EQ(rig.filter.Count("ProcessBlock"), 1) << "its tail ran on silence";
        }
    }
}

TEST(FilterBypassManagerTests, BypassedSilenceIsZeroAndReportsTheFiltersTail)
{
    // Tail 1000, blocks of 512: the filter processes two silent blocks.
    CBypassRig rig(1000);
    rig.filter.output = 0.5f;
    rig.manager.SetFadeTime(0.0f);
    rig.manager.SetBypass(true);
    // The second block begins with 1000 - 512 = 488 samples of tail left and still reports true.
    // After 1024 samples nothing is left.
    const bool expected[] = {true, true, false};
    for (int b = 0; b < 3; ++b)
    {
        CStreamBuffers input(1, 512);
        CStreamBuffers output(1, 512, 7.0f);
        EXPECT_EQ(rig.manager.ProcessSilence(rig.filter, rig.Context(input, output, 512)), expected[b]);
        EXPECT_EQ(output.Channel(0), std::vector<float>(512, 0.0f)) << "block " << b;
    }
}

TEST(FilterBypassManagerTests, AFadingSilentBlockScalesTheFiltersResponse)
{
    CBypassRig rig(1000);
    rig.filter.output = 1.0f;
    rig.manager.SetBypass(true);
    CStreamBuffers input(1, 3);
    CStreamBuffers output(1, 3, 7.0f);
    EXPECT_TRUE(rig.manager.ProcessSilence(rig.filter, rig.Context(input, output, 3)));
    // out = 0 + (1 - 0) * g for g = 1, 1 - s, 1 - 2s.
    const float g1 = 1.0f - Step44100At10ms;
    // The last value is subtracted from g1 in the same order as the fade does it. Writing 1 - 2s
    // could round differently and fail the exact comparison.
    EXPECT_EQ(output.Channel(0), (std::vector<float>{1.0f, g1, g1 - Step44100At10ms}));
}

TEST(FilterBypassManagerTests, OutputsTheInputLacksGetSilenceAsTheirDrySignal)
{
    // One input, two outputs: the second output has no dry channel.
    CBypassRig rig(0, 1, 2);
    rig.filter.output = 0.5f;
    rig.manager.SetFadeTime(0.0f);
    rig.manager.SetBypass(true);
    CStreamBuffers input(1, 4, 1.0f);
    CStreamBuffers output(2, 4, 9.0f);
    rig.manager.Process(rig.filter, rig.Context(input, output, 4));
    EXPECT_EQ(output.Channel(0), std::vector<float>(4, 1.0f));
    EXPECT_EQ(output.Channel(1), std::vector<float>(4, 0.0f)) << "cleared, not left from before";

    CProcessContext noInputs = rig.Context(input, output, 4);
    noInputs.inputs = nullptr;
    // The earlier results are overwritten, so the zeros expected next must come from this call.
    output.Fill(9.0f);
    rig.manager.Process(rig.filter, noInputs);
    EXPECT_EQ(output.Channel(0), std::vector<float>(4, 0.0f)) << "no input vector reads as silence";

    // The manager is still bypassed at gain 0 here; the new fade time makes the following switch
    // start a fade in from there.
    rig.manager.SetSampleRate(44100.0);
    rig.manager.SetFadeTime(10.0f);
    rig.manager.SetBypass(false);
    output.Fill(9.0f);
    rig.manager.Process(rig.filter, rig.Context(input, output, 4));
    // Fading in from 0: out = dry + (0.5 - dry) * g with g = 0, s, 2s, 3s.
    EXPECT_EQ(output.Channel(1)[0], 0.0f);
    EXPECT_FLOAT_EQ(output.Channel(1)[3], 0.5f * 3.0f * Step44100At10ms);
}

TEST(FilterBypassManagerTests, BlocksAllocateNothingOnceTheBuffersHaveGrown)
{
    // The tail is far longer than the seven blocks of 512 processed here, so the filter does not
    // run out of it midway.
    CBypassRig rig(100000);
    CStreamBuffers input(1, 512, 1.0f);
    CStreamBuffers output(1, 512);
    const CProcessContext context = rig.Context(input, output, 512);
    rig.manager.SetBypass(true);
    // This block runs outside the scope because it may grow the buffers. It also completes the
    // fade out, 441 samples being fewer than 512.
    rig.manager.Process(rig.filter, context);
    rig.filter.events.clear();
    {
        // The scope covers a bypassed block, a bypassed silent block, a block with the whole fade
        // in, and a silent block at full gain.
        CNoAllocationScope scope("bypass manager blocks");
        rig.manager.Process(rig.filter, context);
        rig.manager.ProcessSilence(rig.filter, context);
        rig.manager.SetBypass(false);
        rig.manager.Process(rig.filter, context);
        rig.manager.ProcessSilence(rig.filter, context);
    }
    rig.filter.events.clear();
    CNoAllocationScope scope("bypass manager in steady states");
    rig.manager.Process(rig.filter, context);
    rig.manager.ProcessSilence(rig.filter, context);
}

/// Buffers prepared for the longest block let the very first fading and
/// bypassed blocks of any length up to it run without a heap call, with the
/// outputs of a manager whose buffers grew on the way.
TEST(FilterBypassManagerTests, PreparedBuffersLetTheFirstFadesAllocateNothing)
{
    CBypassRig prepared(100000);
    CBypassRig growing(100000);
    // The length given here must cover the longest block used below, 1024, and the call comes
    // before the first block.
    prepared.manager.PrepareBuffers(prepared.filter, 1024);
    CStreamBuffers input(1, 1024, 1.0f);
    CStreamBuffers preparedOutput(1, 1024);
    CStreamBuffers growingOutput(1, 1024);
    prepared.manager.SetBypass(true);
    growing.manager.SetBypass(true);
    // The fade begins in the block of 64 and ends within the first one of 1024, so the lengths go
    // up and down across both the fading and the bypassed state.
    for (const int samples : {64, 1024, 300, 1024})
    {
        {
            CNoAllocationScope scope("first blocks of " + std::to_string(samples) + " samples after preparing");
            prepared.manager.Process(prepared.filter, prepared.Context(input, preparedOutput, samples));
            prepared.manager.ProcessSilence(prepared.filter, prepared.Context(input, preparedOutput, samples));
            prepared.filter.events.clear();
        }
        // The second manager runs outside the scope, as its buffers are free to grow.
        growing.manager.Process(growing.filter, growing.Context(input, growingOutput, samples));
        growing.manager.ProcessSilence(growing.filter, growing.Context(input, growingOutput, samples));
        growing.filter.events.clear();
        EXPECT_EQ(growingOutput.Channel(0), preparedOutput.Channel(0)) << samples << " samples";
        EXPECT_EQ(growing.manager.GetGain(), prepared.manager.GetGain()) << samples << " samples";
    }
}
