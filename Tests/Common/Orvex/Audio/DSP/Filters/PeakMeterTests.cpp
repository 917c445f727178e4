/*
 * Checks `CPeakMeter`, which measures its input, writes no audio and shows its results as four
 * output values per channel: a level that releases, a held level that falls later, a maximum and a
 * clip flag. `MakeMeter` builds and initialises a meter, `Apply` or the start values of a block
 * set its seven parameters, and the tests then feed single peaks followed by counted stretches of
 * silence and read the levels in decibels. Expected times are worked out in samples, so they
 * depend on the rate given to `Init`. The maximum and the clip flag latch, and only a change of
 * their trigger parameter clears them.
 */
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"

#include "Support/DSP/DynamicsHarness.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::MakeVariations;
using Tests::ProcessMono;
using Tests::ProcessSample;
using Tests::ReadOutput;
using Tests::SetParams;
using Tests::TextOf;

using namespace PeakMeterParams;

/// 20 log10(0.5), 20 log10(0.25), 20 log10(2).
constexpr float MinusSixDB = -6.0206f;
constexpr float MinusTwelveDB = -12.0412f;
constexpr float PlusSixDB = 6.0206f;

/// The defaults at 44100 Hz, in samples. "Release" 400 ms: 17640 samples per
/// 20 dB; "Meter Hold" 1.5 s: 66150. "Hold Reset Speed" 15 dB/s: r = 15 / (20 *
/// 44100) decades per sample, (int)(1 / r) = 58799 samples per 20 dB, so the
/// 60 dB of range take 58799 * 0.05 * 60 = 176397 samples after the hold.
constexpr int DefaultReleaseLength = 17640;
constexpr int DefaultMeterHoldLength = 66150;
// In total 242547 samples, about 5.5 s at 44100 Hz and thus below the ten seconds at which the
// tail is cut off.
constexpr int DefaultMeterTailLength = DefaultMeterHoldLength + 176397;

/// The parameters in order: attack, hold, release, meter hold (ms), hold reset
/// speed (dB/s), clip reset, max peak reset.
struct CMeterParams
{
    // These equal the defaults the meter describes for itself, so a test has to set only the
    // fields it is about.
    float attack = 0, hold = 0, release = 400, meterHold = 1500, holdResetSpeed = 15, clipReset = 0, maxReset = 0;
};

// Sends all seven values in the meter's own order. The full count is needed, as the meter ignores
// a shorter vector.
void Apply(CPeakMeter& meter, const CMeterParams& p)
{
    SetParams(meter, {p.attack, p.hold, p.release, p.meterHold, p.holdResetSpeed, p.clipReset, p.maxReset});
}

// The default rate is the one the sample counts above are worked out for; a test with another rate
// needs its own numbers.
std::unique_ptr<CPeakMeter> MakeMeter(double rate = 44100.0, const CPeakMeterSettings& settings = {})
{
    auto meter = std::make_unique<CPeakMeter>(settings);
    bool reset = true;
    meter->Init(rate, reset);
    return meter;
}

TEST(PeakMeter, DescribesItsInputsAndOneChannelsOutputs)
{
    // Initialisation is not needed here: the descriptions are complete once the meter is
    // constructed.
    const CPeakMeter meter(CPeakMeterSettings{});
    EXPECT_STREQ("Peak Meter", meter.GetProductInfo().GetName());
    EXPECT_STREQ("1.0", meter.GetProductInfo().GetVersion());
    EXPECT_STREQ("Peak Level Meter", meter.GetProductInfo().GetComment());
    EXPECT_EQ(1, meter.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(0, meter.GetProcessInfo().GetOutputsInfo().GetCount());

    // There is no field for the minimum, because it is 0 for all seven inputs and is checked as
    // such in the loop.
    struct Expected
    {
        const char* name;
        int type;
        float max, def;
        const char* unit;
        const char* comment;
    };
    const Expected inputs[] = {
        {"Attack", 2, 1000, 0, "ms", ""},
        {"Hold", 2, 500, 0, "ms", ""},
        {"Release", 2, 3000, 400, "ms", ""},
        {"Meter Hold", 2, 3000, 1500, "ms", ""},
        {"Hold Reset Speed", 2, 60, 15, "dB/s", ""},
        {"Clip Reset", 3, 1, 0, "", "Resets the Clip Memory when value changes"},
        {"Max Peak Reset", 3, 1, 0, "", "Resets the Max Value Memory when value changes"},
    };
    const auto& info = meter.GetInputParamsInfo();
    ASSERT_EQ(7, info.GetCount());
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ(inputs[i].name, info.Get(i).GetName());
        EXPECT_EQ(inputs[i].type, info.Get(i).GetType()) << i;
        EXPECT_FLOAT_EQ(0.0f, info.Get(i).GetMin()) << i;
        EXPECT_FLOAT_EQ(inputs[i].max, info.Get(i).GetMax()) << i;
        EXPECT_FLOAT_EQ(inputs[i].def, info.Get(i).GetDefault()) << i;
        EXPECT_STREQ(inputs[i].unit, info.Get(i).GetUnit()) << i;
        EXPECT_STREQ(inputs[i].comment, info.Get(i).GetComment()) << i;
    }
    EXPECT_EQ("12", TextOf(info.Get(2), 12.4f)) << "times show whole milliseconds";

    struct Output
    {
        const char* name;
        int type;
        float min, max, def;
        const char* unit;
    };
    const Output outputs[] = {
        {"Peak", 2, -60, 0, -60, "dB"},
        {"Peak Hold", 2, -60, 0, -60, "dB"},
        {"Peak Max", 2, -60, 0, 60, "dB"},
        {"Clipped", 0, 0, 1, 0, ""},
    };
    const auto& out = meter.GetOutputParamsInfo();
    ASSERT_EQ(4, out.GetCount());
    ASSERT_EQ(4, meter.GetOutputParamsValues().GetCount());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(outputs[i].name, out.Get(i).GetName());
        EXPECT_EQ(outputs[i].type, out.Get(i).GetType()) << i;
        EXPECT_FLOAT_EQ(outputs[i].min, out.Get(i).GetMin()) << i;
        EXPECT_FLOAT_EQ(outputs[i].max, out.Get(i).GetMax()) << i;
        EXPECT_FLOAT_EQ(outputs[i].def, out.Get(i).GetDefault()) << i;
        EXPECT_STREQ(outputs[i].unit, out.Get(i).GetUnit()) << i;
    }
    // Levels are shown with a sign and one decimal, so -6.0206 becomes "-6.0".
    EXPECT_EQ("-6.0", TextOf(out.Get(Peak), MinusSixDB));
    EXPECT_EQ("+3.0", TextOf(out.Get(PeakMax), 3.0f));
    EXPECT_EQ("Clip", TextOf(out.Get(Clipped), 1.0f));
    EXPECT_EQ("No Clip", TextOf(out.Get(Clipped), 0.0f));
}

TEST(PeakMeter, SeveralChannelsNameEveryOutputWithItsChannel)
{
    CPeakMeterSettings settings;
    settings.channelCount = 2;
    const CPeakMeter meter(settings);
    // The outputs lie channel by channel, four to each, so a value is found at channel * 4 +
    // output: "Peak Hold(1)" is 1 * 4 + 1 = 5. With a single channel the names carry no number.
    const char* names[] = {"Peak(0)", "Peak Hold(0)", "Peak Max(0)", "Clipped(0)",
                           "Peak(1)", "Peak Hold(1)", "Peak Max(1)", "Clipped(1)"};
    const auto& out = meter.GetOutputParamsInfo();
    ASSERT_EQ(8, out.GetCount());
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(names[i], out.Get(i).GetName());
    EXPECT_EQ(8, meter.GetOutputParamsValues().GetCount());
    EXPECT_EQ(2, meter.GetProcessInfo().GetInputsInfo().GetCount());
}

TEST(PeakMeter, ChannelCountsBelowOneMeterOneChannel)
{
    // Four output descriptions always exist, so the values and the inputs must
    // be there for one channel too.
    for (int count : {0, -2})
    {
        CPeakMeterSettings settings;
        settings.channelCount = count;
        auto meter = MakeMeter(44100.0, settings);
        EXPECT_EQ(1, meter->GetProcessInfo().GetInputsInfo().GetCount()) << count;
        EXPECT_EQ(4, meter->GetOutputParamsInfo().GetCount()) << count;
        EXPECT_EQ(4, meter->GetOutputParamsValues().GetCount()) << count;
        // Counting the descriptions is not enough. A processed sample shows that the one channel
        // is metered and its values can be written.
        ProcessSample(*meter, 0.5f);
        EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, Peak), 1e-3f) << count;
    }
}

TEST(PeakMeter, EachMeterDescribesItsOwnRange)
{
    CPeakMeterSettings settings;
    settings.floor = -90.0f;
    settings.peakCeiling = 6.0f;
    settings.maximumCeiling = 12.0f;
    auto meter = MakeMeter(44100.0, settings);
    const auto& out = meter->GetOutputParamsInfo();
    EXPECT_FLOAT_EQ(-90.0f, out.Get(Peak).GetMin());
    EXPECT_FLOAT_EQ(6.0f, out.Get(PeakHold).GetMax());
    EXPECT_FLOAT_EQ(12.0f, out.Get(PeakMax).GetMax());
    EXPECT_FLOAT_EQ(90.0f, out.Get(PeakMax).GetDefault());
    // Before any sample the reading is the floor of this meter's own settings, not the usual -60.
    EXPECT_FLOAT_EQ(-90.0f, ReadOutput(*meter, Peak));

    // 2.0 is +6.02 dB: "Peak" stops at its ceiling, "Peak Max" does not.
    ProcessSample(*meter, 2.0f);
    EXPECT_FLOAT_EQ(6.0f, ReadOutput(*meter, Peak));
    EXPECT_NEAR(PlusSixDB, ReadOutput(*meter, PeakMax), 1e-3f);
}

TEST(PeakMeter, DefaultsPeakHoldAndRelease)
{
    auto meter = MakeMeter();
    EXPECT_EQ(DefaultMeterTailLength, meter->GetTailLength());
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, Peak));
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, PeakHold));
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, PeakMax));
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, Clipped));

    // With the attack at 0 a single sample is enough to bring all three levels to its full value.
    ProcessSample(*meter, 0.5f);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, Peak), 1e-3f);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakHold), 1e-3f);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakMax), 1e-3f);

    // The release falls 20 dB in its length (coefficient 0.99986947).
    ProcessMono(*meter, std::vector<float>(DefaultReleaseLength, 0.0f));
    EXPECT_NEAR(MinusSixDB - 20.0f, ReadOutput(*meter, Peak), 0.01f);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakHold), 1e-3f) << "held for 1.5 s";
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakMax), 1e-3f);

    // The hold runs out, then the level falls 15 dB in 1 s.
    ProcessMono(*meter, std::vector<float>(DefaultMeterHoldLength - DefaultReleaseLength, 0.0f));
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakHold), 1e-3f);
    ProcessMono(*meter, std::vector<float>(44100, 0.0f));
    EXPECT_NEAR(MinusSixDB - 15.0f, ReadOutput(*meter, PeakHold), 0.01f);
    // After 110250 silent samples the level has fallen by 20 * 110250 / 17640 = 125 dB, far below
    // the range, and reads as the floor.
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, Peak));
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakMax), 1e-3f);
}

TEST(PeakMeter, WithoutHoldResetSpeedTheHoldNeverFalls)
{
    auto meter = MakeMeter();
    CMeterParams params;
    // A speed of 0 means that the held level does not fall, not that it drops at once. The tail
    // then counts the hold time and no fall after it.
    params.holdResetSpeed = 0;
    Apply(*meter, params);
    // Hold part: the hold alone; peak part: 17640 * 0.05 * 70, shorter.
    EXPECT_EQ(DefaultMeterHoldLength, meter->GetTailLength());
    ProcessSample(*meter, 0.5f);
    // About three times the hold. At the default speed the level would have fallen by some 45 dB
    // in the rest of this time.
    ProcessMono(*meter, std::vector<float>(200000, 0.0f));
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakHold), 1e-3f);
}

TEST(PeakMeter, HoldTimeIsRoundedToWholeSamples)
{
    // Without releases and meter hold the tail is the peak hold alone:
    // 10 ms at 48000 Hz is 480 samples, 10.02 ms (480.96) rounds to 481.
    struct Case
    {
        float hold;
        int tail;
    };
    // The third case lies just under the half: 10.01 ms is 480.48 samples and rounds down to 480.
    for (const Case& c : {Case{10.0f, 480}, Case{10.02f, 481}, Case{10.01f, 480}})
    {
        auto meter = MakeMeter(48000.0);
        CMeterParams params;
        params.hold = c.hold;
        params.release = 0;
        params.meterHold = 0;
        params.holdResetSpeed = 0;
        Apply(*meter, params);
        EXPECT_EQ(c.tail, meter->GetTailLength()) << c.hold << " ms";
    }
}

TEST(PeakMeter, AShortParameterVectorIsNotRead)
{
    auto meter = MakeMeter();
    // Six values instead of seven. Had they been read, the release, meter hold and fall of 0 would
    // have shortened the tail, so an unchanged tail shows that none was taken.
    SetParams(*meter, {0, 0, 0, 0, 0, 1});
    EXPECT_EQ(DefaultMeterTailLength, meter->GetTailLength());
    const auto shortStart = MakeVariations({{0, 0, 0, 0, 0, 1}});
    // Only the start values are dropped, not the audio: the sample of 1.5 is still metered and
    // sets the clip flag.
    ProcessMono(*meter, {1.5f}, &shortStart);
    EXPECT_EQ(DefaultMeterTailLength, meter->GetTailLength());
    EXPECT_FLOAT_EQ(1.0f, ReadOutput(*meter, Clipped));
}

TEST(PeakMeter, TheTailStopsAtTenSeconds)
{
    auto meter = MakeMeter(1000.0);
    CMeterParams params;
    // Without a limit the tail would be 3 s of hold plus 60 dB at 1 dB/s, 63 s in all.
    params.meterHold = 3000;
    params.holdResetSpeed = 1;
    Apply(*meter, params);
    EXPECT_EQ(static_cast<int>(10.0 * 1000.0), meter->GetTailLength()) << "ten seconds at 1000 Hz";
}

TEST(PeakMeter, ClipsAndMaximaLatchUntilTheirTriggerChanges)
{
    auto meter = MakeMeter();
    ProcessSample(*meter, 1.5f);
    EXPECT_FLOAT_EQ(1.0f, ReadOutput(*meter, Clipped));
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, Peak)) << "clamped to the peak ceiling";
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, PeakMax));
    // Long enough for the level to fall by about 113 dB. The flag must not follow it down.
    ProcessMono(*meter, std::vector<float>(100000, 0.0f));
    EXPECT_FLOAT_EQ(1.0f, ReadOutput(*meter, Clipped));

    // Any change of the trigger resets, up or down; the block's start values
    // carry it as well as a direct call.
    CMeterParams params;
    params.clipReset = 1;
    Apply(*meter, params);
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, Clipped));
    // Clipping goes by magnitude, so a negative sample beyond -1 sets the flag as well.
    ProcessSample(*meter, -1.2f);
    EXPECT_FLOAT_EQ(1.0f, ReadOutput(*meter, Clipped));
    // Takes the clip trigger from 1 back to 0 and leaves the other six values as they are. The
    // silent sample that goes with it cannot set the flag anew.
    const auto clipDown = MakeVariations({{0, 0, 400, 1500, 15, 0, 0}});
    ProcessMono(*meter, {0.0f}, &clipDown);
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, Clipped));

    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, PeakMax)) << "the 1.5 peak is still the maximum";
    // Brings "Peak" down to the floor first, so that the maximum read after the reset cannot be
    // the remains of the -1.2 sample.
    ProcessMono(*meter, std::vector<float>(100000, 0.0f));
    // Back to the defaults, which leaves the clip trigger at the 0 it already has: only the
    // trigger of the maximum changes.
    params = CMeterParams();
    params.maxReset = 1;
    Apply(*meter, params);
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, PeakMax));
    ProcessSample(*meter, 0.5f);
    // The level falls by about 57 dB, below the floor, so the 0.25 that follows is a new and lower
    // peak. The maximum must stay with the older 0.5.
    ProcessMono(*meter, std::vector<float>(50000, 0.0f));
    ProcessSample(*meter, 0.25f);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakMax), 1e-3f);
    Apply(*meter, params);
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, PeakMax), 1e-3f) << "an unchanged trigger keeps it";
    // The way down from 1 to 0 resets as well. The maximum drops to the floor at once, although
    // the 0.25 sample has only just been metered, and the next sample starts it afresh.
    params.maxReset = 0;
    Apply(*meter, params);
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, PeakMax));
    ProcessSample(*meter, 0.25f);
    EXPECT_NEAR(MinusTwelveDB, ReadOutput(*meter, PeakMax), 1e-3f);
}

TEST(PeakMeter, RampsAreNotFollowedAndNothingIsWritten)
{
    auto meter = MakeMeter();
    const auto ramp = MakeVariations({{0, 0, 400, 1500, 15, 0, 0}, {0, 0, 10, 0, 0, 0, 0}});
    Tests::CStreamBuffers in(1, 64, 0.5f);
    // The meter has no output channel. It is given one filled with 7 to show that it leaves the
    // samples alone.
    Tests::CStreamBuffers out(1, 64, 7.0f);
    CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    context.sampleCount = 64;
    context.variations = &ramp;
    meter->Process(context);
    EXPECT_EQ(DefaultMeterTailLength, meter->GetTailLength()) << "the release kept its start value";
    EXPECT_EQ(std::vector<float>(64, 7.0f), out.Channel(0));
    EXPECT_NEAR(MinusSixDB, ReadOutput(*meter, Peak), 1e-3f);
}

TEST(PeakMeter, ABlockWithTooFewChannelsIsSkipped)
{
    CPeakMeterSettings settings;
    settings.channelCount = 2;
    auto meter = MakeMeter(44100.0, settings);
    // One channel for a meter of two: the whole block is skipped, so even the channel that is
    // present is not metered.
    ProcessSample(*meter, 0.5f);
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, Peak));

    Tests::CStreamBuffers in(2, 16);
    Tests::CStreamBuffers out(2, 16);
    // The last sample of the block, so no release or hold has run when the levels are read.
    in.At(1, 15) = 0.25f;
    CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    context.sampleCount = 16;
    meter->Process(context);
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, Peak));
    // The second channel's values start `OutputsPerChannel` after the first's. Reading -12 dB here
    // and the floor in channel 0 shows that the channels do not mix.
    EXPECT_NEAR(MinusTwelveDB, ReadOutput(*meter, OutputsPerChannel + Peak), 1e-3f);
    EXPECT_NEAR(MinusTwelveDB, ReadOutput(*meter, OutputsPerChannel + PeakHold), 1e-3f);
}

TEST(PeakMeter, ResetStateAndCopies)
{
    auto meter = MakeMeter();
    ProcessSample(*meter, 1.5f);
    // Taken before the reset, so the copy has to carry the level of the 1.5 sample, which reads as
    // the ceiling of 0 dB.
    const std::unique_ptr<IFilter> clone(meter->Clone());
    // Clears the falling levels only. The maximum and the clip flag are left to their triggers, so
    // both survive this call.
    meter->ResetState();
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, Peak));
    EXPECT_FLOAT_EQ(-60.0f, ReadOutput(*meter, PeakHold));
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*meter, PeakMax)) << "the maximum stays";
    EXPECT_FLOAT_EQ(1.0f, ReadOutput(*meter, Clipped)) << "the clip flag stays";
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*clone, Peak)) << "the clone kept the level";
    EXPECT_EQ(DefaultMeterTailLength, clone->GetTailLength());
}

TEST(PeakMeter, LevelsDecayToZeroWithoutSubnormalsInBetween)
{
    // A floor of -1000 dB shows the followers' state below the smallest normal
    // float, 20 log10(FLT_MIN) = -758.6 dB: a level there would be subnormal.
    CPeakMeterSettings settings;
    settings.floor = -1000.0f;
    auto meter = MakeMeter(8000.0, settings);
    CMeterParams params;
    params.release = 1; // 8 samples per 20 dB
    params.meterHold = 0;
    params.holdResetSpeed = 60; // -760 dB after 12.7 s
    Apply(*meter, params);
    ProcessSample(*meter, 1.0f);
    const float smallestNormal = 20.0f * std::log10(FLT_MIN);
    // 120 blocks of 1000 samples are 15 s at 8000 Hz, enough for the held level to pass the
    // critical range. It falls 7.5 dB per block, while subnormal floats span about 138 dB, so a
    // level that kept falling there would be seen in some 18 blocks.
    for (int block = 0; block < 120; ++block)
    {
        ProcessMono(*meter, std::vector<float>(1000, 0.0f));
        for (int output : {Peak, PeakHold})
        {
            const float level = ReadOutput(*meter, output);
            // Two readings are allowed: a level of a normal float, or the floor, which stands for
            // a state of exactly zero. The assertion ends the test at the first violation.
            ASSERT_TRUE(level == -1000.0f || level >= smallestNormal) << "block " << block << ": " << level;
        }
    }
    // The loop alone would also accept levels that had stopped falling; these checks make sure
    // that both reached zero.
    EXPECT_FLOAT_EQ(-1000.0f, ReadOutput(*meter, Peak));
    EXPECT_FLOAT_EQ(-1000.0f, ReadOutput(*meter, PeakHold));
}

TEST(PeakMeter, TheAudioPathNeitherAllocatesNorLocks)
{
    CPeakMeterSettings settings;
    settings.channelCount = 2;
    auto meter = MakeMeter(44100.0, settings);
    // These values differ from the meter's current ones, and the clip trigger among them changes
    // from 0 to 1, so new times and a reset arrive with the start values.
    const auto start = MakeVariations({{0, 5, 300, 1000, 20, 1, 0}});
    EXPECT_TRUE(Tests::RunAudioPathChecked(*meter, 2, 0.7f, start, "the meter's audio path"))
        << "the display is still falling";
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
