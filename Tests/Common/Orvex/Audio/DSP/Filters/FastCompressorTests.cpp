#include "Orvex/Audio/DSP/Filters/FastCompressor.h"

#include "Orvex/Math/FunctionsLibrary.h"
#include "Support/DSP/DynamicsHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Math::FunctionsLibrary::FromdB;
using Tests::IsZeroOrNormal;
using Tests::MakeVariations;
using Tests::ProcessMono;
using Tests::ProcessSample;
using Tests::ReadOutput;
using Tests::SetParams;

constexpr int Compression = 0;

/// A compressor at `rate` with the given attack and decay (s), threshold (dB),
/// slope and knee start (dB below the threshold).
std::unique_ptr<CFastCompressor> MakeCompressor(float attack, float decay, float threshold, float slope, float knee,
                                                double rate = 44100.0)
{
    auto compressor = std::make_unique<CFastCompressor>();
    bool reset = true;
    compressor->Init(rate, reset);
    SetParams(*compressor, {attack, decay, threshold, slope, knee});
    return compressor;
}

TEST(FastCompressor, DescribesItself)
{
    const CFastCompressor compressor;
    EXPECT_STREQ("Fast Compressor", compressor.GetProductInfo().GetName());
    EXPECT_STREQ("1", compressor.GetProductInfo().GetVersion());
    EXPECT_EQ(1, compressor.GetProcessInfo().GetInputsInfo().GetCount());
    EXPECT_EQ(1, compressor.GetProcessInfo().GetOutputsInfo().GetCount());
    EXPECT_EQ(0, compressor.GetTailLength());
    EXPECT_EQ(0, compressor.GetControlRateShift());

    struct Expected
    {
        const char* name;
        float min, max, def;
        const char* unit;
    };
    const Expected inputs[] = {
        {"Attack Time", 0, 5000, 100, "ms"},
        {"Decay Time", 0, 5000, 700, "ms"},
        {"Threshold", -60, 0, 0, "dB"},
        {"Knee", 0, 30, 0, "dB"},
        {"", 0, 0, 0, ""},
    };
    const auto& info = compressor.GetInputParamsInfo();
    ASSERT_EQ(5, info.GetCount());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ(inputs[i].name, info.Get(i).GetName()) << i;
        EXPECT_FLOAT_EQ(inputs[i].min, info.Get(i).GetMin()) << i;
        EXPECT_FLOAT_EQ(inputs[i].max, info.Get(i).GetMax()) << i;
        EXPECT_FLOAT_EQ(inputs[i].def, info.Get(i).GetDefault()) << i;
        EXPECT_STREQ(inputs[i].unit, info.Get(i).GetUnit()) << i;
    }
    ASSERT_EQ(1, compressor.GetOutputParamsInfo().GetCount());
    EXPECT_STREQ("Compression", compressor.GetOutputParamsInfo().Get(0).GetName());
}

TEST(FastCompressor, LinearGainComputerWithQuadraticKnee)
{
    // Threshold T = 1 (0 dB), slope s = 0.5, attack and decay 0 (the envelope is
    // |x|). Above the knee the level is T + s (e - T); with a knee starting
    // 6 dB below T the half-width is W = T - T / 10^(6/20) = 0.498813 and
    // between T - W and T + W the level is e + (e - T + W)^2 (s - 1) / (4 W).
    struct Case
    {
        float knee;
        float input;
        float output;
        float compression;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 1.5f, -2.49877f},                                                                   // g = 0.75
        {0.0f, -2.0f, -1.5f, -2.49877f}, {0.0f, 0.9f, 0.9f, 0.0f}, {6.0f, 1.0f, 0.9376484f, -0.559185f}, // 1 - W / 8
        {6.0f, 0.5f, 0.5f, 0.0f},      // below T - W = 0.501187
        {6.0f, 2.0f, 1.5f, -2.49877f}, // above T + W = 1.498813
    };
    for (const Case& c : cases)
    {
        auto compressor = MakeCompressor(0.0f, 0.0f, 0.0f, 0.5f, c.knee);
        EXPECT_NEAR(c.output, ProcessSample(*compressor, c.input), 1e-6f) << c.knee << " dB, " << c.input;
        EXPECT_NEAR(c.compression, ReadOutput(*compressor, Compression), 2e-3f) << c.knee << " dB, " << c.input;
    }
}

TEST(FastCompressor, AttackTimeInSecondsCoversNineTenthsOfAStep)
{
    // 0.01 s at 48000 Hz: 480 samples, coefficient exp(-ln 10 / 480) = 0.9952145.
    // Threshold 0.1 (-20 dB) with slope 0 holds the level at T, so the output
    // of a unit step is T / e, and e = 1 - c^n after n samples: 0.9 after 480.
    auto compressor = MakeCompressor(0.01f, 0.0f, -20.0f, 0.0f, 0.0f, 48000.0);
    const std::vector<float> output = ProcessMono(*compressor, std::vector<float>(480, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, output[0]) << "1 - c = 0.0048 is still below the threshold";
    EXPECT_NEAR(0.1f / 0.9f, output[479], 1e-5f);
}

TEST(FastCompressor, RampsRefreshTheGainComputerEveryPowerOfTwoSamples)
{
    // Input 2.0, slope 0.5, hard knee: the output is 1 + T / 2. The threshold
    // ramps by -0.1 dB per sample. Sample j uses the threshold refreshed after
    // the last sample i <= j - 1 with i a multiple of 2^shift, which had then
    // advanced i + 1 times; sample 0 uses the block's start value.
    for (int shift : {0, 4})
    {
        auto compressor = MakeCompressor(0.0f, 0.0f, 0.0f, 0.5f, 0.0f);
        compressor->SetControlRateShift(shift);
        const auto ramp = MakeVariations({{0.0f, 0.0f, 0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -0.1f, 0.0f, 0.0f}});
        const std::vector<float> output = ProcessMono(*compressor, std::vector<float>(64, 2.0f), &ramp);
        const int period = 1 << shift;
        for (int j = 0; j < 64; ++j)
        {
            const int steps = j == 0 ? 0 : (j - 1) / period * period + 1;
            const float threshold = FromdB(-0.1f * static_cast<float>(steps));
            EXPECT_NEAR(1.0f + threshold / 2.0f, output[static_cast<size_t>(j)], 1e-5f)
                << "shift " << shift << ", sample " << j;
        }
    }
}

TEST(FastCompressor, AssignmentTakesParametersButKeepsStateAndShift)
{
    // The target holds an envelope of 1.0 with a long decay, a threshold of
    // 0.1 and slope 0; the source is neutral.
    auto target = MakeCompressor(0.0f, 1.0f, -20.0f, 0.0f, 0.0f);
    target->SetControlRateShift(4);
    ProcessSample(*target, 1.0f);
    const float compression = ReadOutput(*target, Compression);
    auto source = MakeCompressor(0.0f, 0.0f, 0.0f, 1.0f, 0.0f);

    *target = *source;
    EXPECT_EQ(4, target->GetControlRateShift());
    EXPECT_FLOAT_EQ(compression, ReadOutput(*target, Compression)) << "the gain stays";
    // Envelope and gain computer are still the target's: 0.05 is compressed
    // against the held envelope, e ~ 1, to about 0.05 * 0.1.
    EXPECT_NEAR(0.005f, ProcessSample(*target, 0.05f), 1e-4f);

    const CFastCompressor copy(*target);
    EXPECT_EQ(4, copy.GetControlRateShift()) << "a copy takes the shift";
}

TEST(FastCompressor, ResetStateMakesTheGainNeutral)
{
    auto compressor = MakeCompressor(0.0f, 0.7f, 0.0f, 0.5f, 0.0f);
    ProcessSample(*compressor, 2.0f);
    EXPECT_LT(ReadOutput(*compressor, Compression), -2.0f);
    compressor->ResetState();
    EXPECT_FLOAT_EQ(0.0f, ReadOutput(*compressor, Compression));
    EXPECT_FLOAT_EQ(0.9f, ProcessSample(*compressor, 0.9f)) << "the envelope was cleared";
}

TEST(FastCompressor, IgnoresParametersItCannotUse)
{
    CFastCompressor unprepared;
    SetParams(unprepared, {0.0f, 0.0f, -20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(2.0f, ProcessSample(unprepared, 2.0f)) << "no rate yet: neutral";

    // Threshold 0 dB, slope 0.5: 2.0 gives 1.5 as long as the settings stay.
    auto compressor = MakeCompressor(0.0f, 0.0f, 0.0f, 0.5f, 0.0f);
    SetParams(*compressor, {0.0f, 0.0f, -20.0f, 0.0f});
    EXPECT_FLOAT_EQ(1.5f, ProcessSample(*compressor, 2.0f)) << "a short vector is not read";
    CDynamicParamsVariations ramp =
        MakeVariations({{0.0f, 0.0f, 0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f, 0.0f, 0.0f}});
    ramp.GetVariations()[1].Resize(4, true);
    const std::vector<float> output = ProcessMono(*compressor, std::vector<float>(16, 2.0f), &ramp);
    EXPECT_EQ(std::vector<float>(16, 1.5f), output) << "a short increment order ends the ramp";
}

TEST(FastCompressor, ADecayingSignalEndsInZerosNotSubnormals)
{
    auto compressor = MakeCompressor(0.0f, 0.001f, -6.0f, 0.5f, 3.0f);
    std::vector<float> input(3000);
    float x = -1.5f;
    for (float& sample : input)
    {
        sample = x;
        x *= -0.95f;
    }
    const std::vector<float> output = ProcessMono(*compressor, input);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_TRUE(IsZeroOrNormal(output[i])) << "sample " << i << ": " << output[i];
    EXPECT_EQ(0.0f, output.back());
}

TEST(FastCompressor, TheAudioPathNeitherAllocatesNorLocks)
{
    auto compressor = MakeCompressor(0.001f, 0.01f, -10.0f, 0.5f, 3.0f);
    compressor->SetControlRateShift(4);
    const auto ramp = MakeVariations({{0.001f, 0.01f, -10.0f, 0.5f, 3.0f}, {0.0f, 0.0f, -0.01f, 1e-4f, 1e-3f}});
    EXPECT_FALSE(Tests::RunAudioPathChecked(*compressor, 1, 0.8f, ramp, "the compressor's audio path"))
        << "without a tail a silent block is only cleared";
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
