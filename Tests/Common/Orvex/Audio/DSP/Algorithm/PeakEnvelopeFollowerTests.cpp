#include "Orvex/Audio/DSP/Algorithm/DecibelTable.h"
#include "Orvex/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {
namespace {

TEST(EnvelopeCoefficient, FallsTwentyDecibelsInTheGivenTime)
{
    // exp(-ln 10 / N), rounded to float; 0 samples give 0.
    struct Case
    {
        float samples;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {30870.0f, 0.99992543f}, // 0.7 s at 44100 Hz
        {17640.0f, 0.99986947f}, // 0.4 s at 44100 Hz
        {480.0f, 0.99521446f},   // 10 ms at 48000 Hz
        {1.0f, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, GetEnvelopeCoefficient(c.samples)) << c.samples;

    // N steps of release from 1 toward silence leave 0.1 (-20 dB).
    TPeakEnvelopeFollower<float> follower(1);
    follower.SetReleaseCoefficient(GetEnvelopeCoefficient(100.0f));
    follower.Process(0, 1.0f);
    for (int i = 0; i < 100; ++i)
        follower.Process(0, 0.0f);
    EXPECT_NEAR(0.1f, follower.GetEnvelope(0), 1e-5f);
}

TEST(PeakEnvelopeFollower, AttacksHoldsAndReleasesPerChannel)
{
    TPeakEnvelopeFollower<float> follower(2);
    follower.SetAttackCoefficient(0.5f);
    follower.SetReleaseCoefficient(0.25f);
    follower.SetHoldLength(2);

    struct Step
    {
        float input;
        float expected;
    };
    // Rise: e = (e - a) * 0.5 + a; two held samples; then e = (e - a) * 0.25 + a.
    const Step steps[] = {
        {0.8f, 0.4f}, {-0.8f, 0.6f}, {0.2f, 0.6f}, {0.0f, 0.6f}, {0.2f, 0.3f}, {0.2f, 0.225f}, {-1.0f, 0.6125f},
    };
    for (const Step& step : steps)
    {
        follower.Process(1, step.input);
        EXPECT_FLOAT_EQ(step.expected, follower.GetEnvelope(1)) << "input " << step.input;
    }
    EXPECT_EQ(0.0f, follower.GetEnvelope(0)) << "channels are independent";
    EXPECT_FALSE(follower.IsClipped(1)) << "a magnitude of exactly 1.0 is not a clip";
}

TEST(PeakEnvelopeFollower, LatchesClipsUntilCleared)
{
    TPeakEnvelopeFollower<float> follower(2);
    follower.Process(0, -1.01f);
    follower.Process(0, 0.0f);
    EXPECT_TRUE(follower.IsClipped(0));
    EXPECT_FALSE(follower.IsClipped(1));

    follower.ResetEnvelopes();
    EXPECT_EQ(0.0f, follower.GetEnvelope(0));
    EXPECT_TRUE(follower.IsClipped(0)) << "resetting the envelopes keeps the clip flags";

    follower.ClearClipFlags();
    EXPECT_FALSE(follower.IsClipped(0));
}

TEST(PeakEnvelopeFollower, ReleaseEndsAtZeroWithoutSubnormals)
{
    TPeakEnvelopeFollower<float> follower(1);
    follower.SetReleaseCoefficient(GetEnvelopeCoefficient(10.0f));
    follower.Process(0, 1.0f);
    int steps = 0;
    while (follower.GetEnvelope(0) != 0.0f && steps < 100000)
    {
        follower.Process(0, 0.0f);
        const float envelope = follower.GetEnvelope(0);
        ASSERT_TRUE(envelope == 0.0f || envelope >= FLT_MIN) << "step " << steps;
        ++steps;
    }
    EXPECT_EQ(0.0f, follower.GetEnvelope(0));
}

TEST(PeakEnvelopeFollower, NegativeChannelCountsGiveNoChannel)
{
    const TPeakEnvelopeFollower<float> follower(-3);
    EXPECT_EQ(0, follower.GetChannelCount());
}

TEST(PeakEnvelopeFollower, StepsALocalStateAsProcessStepsTheStoredOne)
{
    TPeakEnvelopeFollower<float> stored(1);
    TPeakEnvelopeFollower<float> local(1);
    for (auto* follower : {&stored, &local})
    {
        follower->SetAttackCoefficient(0.3f);
        follower->SetReleaseCoefficient(0.6f);
        follower->SetHoldLength(1);
    }
    auto state = local.GetState(0);
    for (float x : {0.5f, 1.5f, 0.2f, 0.1f, 0.0f, -0.7f})
    {
        stored.Process(0, x);
        local.Step(state, x);
        EXPECT_EQ(stored.GetEnvelope(0), state.envelope) << x;
    }
    local.SetState(0, state);
    EXPECT_EQ(stored.GetEnvelope(0), local.GetEnvelope(0));
    EXPECT_TRUE(local.IsClipped(0));
}

TEST(MemPeakEnvelopeFollower, KeepsAMaximumPerChannelUntilCleared)
{
    TMemPeakEnvelopeFollower<float> follower(2);
    EXPECT_EQ(0.0f, follower.GetMaxMemory(1));
    follower.SetMaxMemory(1, 0.5f);
    const TMemPeakEnvelopeFollower<float> copy(follower);
    follower.ClearMaxMemory();
    EXPECT_EQ(0.0f, follower.GetMaxMemory(1));
    EXPECT_FLOAT_EQ(0.5f, copy.GetMaxMemory(1)) << "a copy keeps its own memory";
    EXPECT_EQ(0.0f, copy.GetMaxMemory(0));
}

TEST(DecibelTable, ReadsTwentyLog10BetweenMinusSixtyAndZeroDecibels)
{
    const CDecibelTable& table = GetDecibelTable();
    EXPECT_EQ(&table, &GetDecibelTable()) << "one table for the whole process";
    EXPECT_EQ(2048, table.GetCount());
    EXPECT_FLOAT_EQ(0.001f, table.GetLower());
    EXPECT_FLOAT_EQ(1.0f, table.GetUpper());

    // 20 * log10(x); between points the error of the chord of a logarithm with
    // spacing 0.999 / 2047 is below 1e-4 dB at these gains.
    struct Case
    {
        float gain;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 0.0f},     {0.5f, -6.0205999f}, {0.75f, -2.4987747f}, {0.1f, -20.0f},
        {0.001f, -60.0f}, {0.0001f, -60.0f},   {0.0f, -60.0f},       {2.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, table.Lookup(c.gain), 1e-3f) << "gain " << c.gain;
}

} // namespace
} // namespace Orvex::Audio::DSP::Algorithm
