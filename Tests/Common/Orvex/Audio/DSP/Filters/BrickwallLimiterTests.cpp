#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"

#include "Support/DSP/DynamicsHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Tests::IsZeroOrNormal;
using Tests::MakeVariations;
using Tests::ProcessMono;
using Tests::ProcessSample;
using Tests::ReadOutput;
using Tests::SetParams;

constexpr int Attenuation = CBrickwallLimiter::GainOutput;

/// The default decay, 0.7 s at 44100 Hz, is 30870 samples; the tail is four of
/// them.
constexpr int DefaultLimiterTailLength = 4 * 30870;
/// 20 log10(1 / 2): the gain that brings a peak of 2.0 to full scale.
constexpr float HalvingDb = -6.0206f;
/// 1.2 through a 6 dB knee (k = 0.501187): 1.2 - (1.2 - k)^2 / (4 (1 - k)).
constexpr float KneedOneTwo = 0.9552492f;

/// A limiter at 44100 Hz with its defaults, then the given decay (s) and knee (dB).
std::unique_ptr<CBrickwallLimiter> MakeLimiter(float decay = 0.7f, float knee = 0.0f)
{
    auto limiter = std::make_unique<CBrickwallLimiter>(1);
    bool reset = true;
    limiter->Init(44100.0, reset);
    SetParams(*limiter, {decay, knee});
    return limiter;
}

TEST(BrickwallLimiter, DescribesItselfAndStartsAtItsDefaults)
{
    const CBrickwallLimiter limiter(2);
    EXPECT_STREQ("Brickwall Limiter", limiter.GetProductInfo().GetName());
    EXPECT_STREQ("1", limiter.GetProductInfo().GetVersion());
    EXPECT_EQ(1, limiter.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(1, limiter.GetProcessInfo().GetOutputsInfo().GetCount());

    struct Expected
    {
        const char* name;
        float min, max, def;
        const char* unit;
    };
    const Expected inputs[] = {{"Decay Time", 0, 5, 0.7f, "s"}, {"Knee", 0, 30, 0, "dB"}};
    const auto& info = limiter.GetInputParamsInfo();
    ASSERT_EQ(2, info.GetCount());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ(inputs[i].name, info.Get(i).GetName());
        EXPECT_EQ(2, info.Get(i).GetType());
        EXPECT_FLOAT_EQ(inputs[i].min, info.Get(i).GetMin());
        EXPECT_FLOAT_EQ(inputs[i].max, info.Get(i).GetMax());
        EXPECT_FLOAT_EQ(inputs[i].def, info.Get(i).GetDefault());
        EXPECT_STREQ(inputs[i].unit, info.Get(i).GetUnit());
    }
    const auto& outputs = limiter.GetOutputParamsInfo();
    ASSERT_EQ(1, outputs.GetCount());
    EXPECT_STREQ("Attenuation", outputs.Get(0).GetName());
    EXPECT_FLOAT_EQ(-60.0f, outputs.Get(0).GetMin());
    EXPECT_STREQ("dB", outputs.Get(0).GetUnit());
    EXPECT_EQ(1, limiter.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, limiter.GetTailLength()) << "nothing to ring before the rate is known";
}

TEST(BrickwallLimiter, DefaultsGiveTheirDecayAndTail)
{
    auto limiter = std::make_unique<CBrickwallLimiter>(1);
    bool reset = true;
    limiter->Init(44100.0, reset);
    EXPECT_EQ(DefaultLimiterTailLength, limiter->GetTailLength());
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*limiter, Attenuation));

    // After a peak of 2.0 and 1000 silent samples the envelope is
    // 2 * c^1000 with c = exp(-ln 10 / 30870) = 0.99992543: 1.856288, so the
    // gain reads -20 log10(1.856288) = -5.3729 dB.
    ProcessSample(*limiter, 2.0f);
    ProcessMono(*limiter, std::vector<float>(1000, 0.0f));
    EXPECT_NEAR(-5.3729f, ReadOutput(*limiter, Attenuation), 2e-3f);
}

TEST(BrickwallLimiter, SoftKneeGainComputer)
{
    // Knee k = 10^(-knee / 20); the level is e up to k, e - (e - k)^2 / (4 (1 - k))
    // up to 2 - k and 1.0 above. A single sample after silence makes the
    // envelope its magnitude. Attenuation = 20 log10(output / input).
    struct Case
    {
        float knee;
        float input;
        float output;
        float attenuation;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, HalvingDb},        {0.0f, -2.0f, -1.0f, HalvingDb}, {0.0f, 0.9f, 0.9f, 0.0f},
        {0.0f, 5000.0f, 1.0f, -60.0f},                                  // a gain of 0.0002 is below the table
        {6.0f, 1.2f, KneedOneTwo, -1.98129f}, {6.0f, 0.5f, 0.5f, 0.0f}, // below k = 0.501187
        {6.0f, 1.4988128f, 1.0f, -3.5148f},                             // 2 - k: full scale reached
        {6.0f, 3.0f, 1.0f, -9.5424f},
    };
    for (const Case& c : cases)
    {
        auto limiter = MakeLimiter(0.7f, c.knee);
        EXPECT_NEAR(c.output, ProcessSample(*limiter, c.input), 1e-6f) << c.knee << " dB, " << c.input;
        EXPECT_NEAR(c.attenuation, ReadOutput(*limiter, Attenuation), 2e-3f) << c.knee << " dB, " << c.input;
    }
}

TEST(BrickwallLimiter, NeverExceedsFullScaleWhileTheGainRecovers)
{
    auto limiter = MakeLimiter(0.01f, 6.0f);
    std::vector<float> input(4096);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 3.0f * std::sin(0.05f * static_cast<float>(i)) * (i % 700 < 350 ? 1.0f : 0.2f);
    input[0] = 2.0f;
    const std::vector<float> output = ProcessMono(*limiter, input);
    for (size_t i = 0; i < output.size(); ++i)
        // x * (1 / x) may land one float step above 1.
        ASSERT_LE(std::fabs(output[i]), 1.0000001f) << "sample " << i;

    // 441 samples of decay: after a peak of 2.0 the envelope falls 20 dB per
    // 441 samples, so 2.0 * 10^(-2) is reached after 882 silent samples and
    // the gain is back to 1.
    ProcessSample(*limiter, 2.0f);
    ProcessMono(*limiter, std::vector<float>(882, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*limiter, Attenuation));
    EXPECT_FLOAT_EQ(0.4f, ProcessSample(*limiter, 0.4f));
}

TEST(BrickwallLimiter, FollowsRampsSampleBySample)
{
    auto limiter = MakeLimiter();
    // Knee from 0 to 6 dB and decay from 0.7 to 1.4 s over one block of 64.
    const auto ramp = MakeVariations({{0.7f, 0.0f}, {0.7f / 64.0f, 6.0f / 64.0f}});
    ProcessMono(*limiter, std::vector<float>(64, 0.0f), &ramp);
    // The knee factor advanced by multiplication, the decay by addition: 1.4 s
    // is twice the default decay.
    EXPECT_NEAR(2 * DefaultLimiterTailLength, limiter->GetTailLength(), 4);
    EXPECT_NEAR(KneedOneTwo, ProcessSample(*limiter, 1.2f), 1e-5f);

    // One order: constant values for the block.
    const auto constant = MakeVariations({{0.7f, 0.0f}});
    limiter->ResetState();
    EXPECT_FLOAT_EQ(1.0f, ProcessMono(*limiter, {2.0f}, &constant)[0]);
    EXPECT_EQ(DefaultLimiterTailLength, limiter->GetTailLength());
}

TEST(BrickwallLimiter, ResetStateAndCopies)
{
    auto limiter = MakeLimiter();
    ProcessSample(*limiter, 2.0f);
    const std::unique_ptr<IFilter> clone(limiter->Clone());
    EXPECT_NEAR(HalvingDb, ReadOutput(*clone, Attenuation), 2e-3f) << "a clone keeps the state";
    EXPECT_EQ(DefaultLimiterTailLength, clone->GetTailLength());

    limiter->ResetState();
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*limiter, Attenuation));
    EXPECT_FLOAT_EQ(0.5f, ProcessSample(*limiter, 0.5f)) << "the envelope was cleared";
    EXPECT_NEAR(-0.25f, ProcessSample(*clone, -0.5f), 1e-3f) << "the clone's envelope still holds the peak";
}

TEST(BrickwallLimiter, IgnoresParametersItCannotUse)
{
    CBrickwallLimiter unprepared(1);
    SetParams(unprepared, {1.0f, 6.0f});
    EXPECT_EQ(0, unprepared.GetTailLength()) << "no rate yet";
    const auto rampBeforeRate = MakeVariations({{1.0f, 6.0f}, {0.001f, 0.1f}});
    EXPECT_FLOAT_EQ(1.0f, ProcessMono(unprepared, {1.0f}, &rampBeforeRate)[0]) << "nothing to ramp from";

    // Vectors shorter than the two parameters are not read: a short start is
    // ignored, a short increment order ends the ramp below it.
    auto limiter = MakeLimiter(0.7f, 6.0f);
    SetParams(*limiter, {0.1f});
    EXPECT_EQ(DefaultLimiterTailLength, limiter->GetTailLength());
    const auto shortStart = MakeVariations({{0.1f}, {0.001f}});
    ProcessMono(*limiter, std::vector<float>(64, 0.0f), &shortStart);
    EXPECT_EQ(DefaultLimiterTailLength, limiter->GetTailLength());
    CDynamicParamsVariations shortIncrement = MakeVariations({{0.7f, 6.0f}, {0.01f, 0.0f}});
    shortIncrement.GetVariations()[1].Resize(1, true);
    ProcessMono(*limiter, std::vector<float>(64, 0.0f), &shortIncrement);
    EXPECT_EQ(DefaultLimiterTailLength, limiter->GetTailLength());
    EXPECT_NEAR(KneedOneTwo, ProcessSample(*limiter, 1.2f), 1e-6f);
}

TEST(BrickwallLimiter, ADecayingSignalEndsInZerosNotSubnormals)
{
    auto limiter = MakeLimiter(0.001f, 0.0f);
    std::vector<float> input(3000);
    float x = 0.9f;
    for (float& sample : input)
    {
        sample = x;
        x *= 0.95f;
    }
    const std::vector<float> output = ProcessMono(*limiter, input);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_TRUE(IsZeroOrNormal(output[i])) << "sample " << i << ": " << output[i];
    EXPECT_EQ(0.0f, output.back());
}

TEST(BrickwallLimiter, TheAudioPathNeitherAllocatesNorLocks)
{
    auto limiter = MakeLimiter();
    const auto ramp = MakeVariations({{0.5f, 3.0f}, {1e-4f, 1e-3f}, {1e-7f, 1e-6f}});
    EXPECT_TRUE(Tests::RunAudioPathChecked(*limiter, 1, 1.5f, ramp, "the limiter's audio path"))
        << "the tail is still running";
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
