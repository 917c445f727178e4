#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::BlockSize;
using Tests::CSettings;
using Tests::LargestMagnitude;
using Tests::LargestStep;
using Tests::MakeQuillon;
using Tests::MakeSettings;
using Tests::Rate;

/// 200 ms at 44100 Hz.
constexpr int FadeLength = 8820;
/// 441 Hz: exactly 100 samples a period.
constexpr double Tone = 441.0;
constexpr double Amplitude = 0.5;

/// Plays a continuous tone through the equaliser block by block, and records
/// what goes in and what comes out.
class CTonePlayer
{
public:
    explicit CTonePlayer(CQuillon& quillon) : m_Quillon(quillon) {}

    /// `blocks` blocks; the first one brings `settings` when they are given.
    void Play(int blocks, const CSettings* settings = nullptr)
    {
        for (int b = 0; b < blocks; ++b)
        {
            const std::vector<float> block = Tests::Sine(BlockSize, Tone, Rate, Amplitude, m_Played);
            const Orvex::Audio::DSP::CDynamicParamsVariations values =
                Tests::ConstantValues(settings != nullptr ? *settings : MakeSettings());
            const std::vector<float> processed =
                Orvex::Tests::ProcessMono(m_Quillon, block, b == 0 && settings != nullptr ? &values : nullptr);
            m_Input.insert(m_Input.end(), block.begin(), block.end());
            m_Output.insert(m_Output.end(), processed.begin(), processed.end());
            m_Played += BlockSize;
        }
    }

    /// Samples played so far.
    int GetPosition() const { return m_Played; }
    const std::vector<float>& GetInput() const { return m_Input; }
    const std::vector<float>& GetOutput() const { return m_Output; }

    /// The output from sample `first` on.
    std::vector<float> OutputFrom(int first) const
    {
        return std::vector<float>(m_Output.begin() + first, m_Output.end());
    }

    /// The largest step the output may take from sample `first` on without a
    /// click: the tone's own largest step plus what a 200 ms fade adds.
    float ClickFreeStep() const { return LargestStep(m_Input) + static_cast<float>(Amplitude * 5.0 / Rate) + 1e-5f; }

    /// The tone's level, by its peak over the period that starts at `first`.
    float LevelAt(int first) const
    {
        return LargestMagnitude(std::vector<float>(m_Output.begin() + first, m_Output.begin() + first + 100)) /
               static_cast<float>(Amplitude);
    }

private:
    CQuillon& m_Quillon;
    int m_Played = 0;
    std::vector<float> m_Input;
    std::vector<float> m_Output;
};

/// The whole response at 18 kHz: a band at 15 kHz shapes it differently at
/// the plain and at the doubled rate, which tells which one the chain runs at.
float ResponseAt18k(CQuillon& quillon)
{
    quillon.UpdateOutputs();
    return quillon.GetOutputCurvesValues().GetValue(ResponseDbCurve).Evaluate(18000.0f);
}

CSettings HighBand(float oversample)
{
    return MakeSettings({{Oversample, oversample},
                         {BandParam(4, BandActive), 1},
                         {BandParam(4, BandFreq), 15000},
                         {BandParam(4, BandGain), 12}});
}

TEST(QuillonSwitch, OversamplingFadesOutSwitchesAndFadesInWithoutAClickEachWay)
{
    auto quillon = MakeQuillon(Rate);
    CTonePlayer player(*quillon);
    player.Play(16);
    for (const float oversample : {1.0f, 0.0f})
    {
        SCOPED_TRACE(oversample);
        const CSettings settings = MakeSettings({{Oversample, oversample}});
        const int start = player.GetPosition();
        player.Play(48, &settings);
        // Half way down, then silent from the end of the fade-out (give or take
        // the few samples the half-band filters delay it) to the end of its
        // block, then back up and at full level after the fade-in.
        EXPECT_NEAR(player.LevelAt(start + FadeLength / 2 - 50), 0.5f, 0.01f);
        const int silentEnd = (start + FadeLength + BlockSize - 1) / BlockSize * BlockSize;
        EXPECT_LT(LargestMagnitude(std::vector<float>(player.GetOutput().begin() + start + FadeLength + 16,
                                                      player.GetOutput().begin() + silentEnd)),
                  1e-6f);
        EXPECT_GT(player.LevelAt(silentEnd + 100), 0.0f);
        EXPECT_LT(player.LevelAt(silentEnd + 100), 0.03f);
        EXPECT_NEAR(player.LevelAt(silentEnd + FadeLength + 200), 1.0f, 1e-3f);
        EXPECT_LE(LargestStep(player.OutputFrom(start - 1)), player.ClickFreeStep());
    }
    // Back without oversampling: the plain path again, sample for sample.
    const int end = player.GetPosition();
    for (int n = end - BlockSize; n < end; ++n)
        ASSERT_EQ(player.GetOutput()[static_cast<size_t>(n)], player.GetInput()[static_cast<size_t>(n)]) << n;
}

TEST(QuillonSwitch, OversamplingAskedBackDuringTheFadeOutFadesInWithoutSwitching)
{
    auto quillon = MakeQuillon(Rate);
    CTonePlayer player(*quillon);
    player.Play(16);
    const CSettings on = MakeSettings({{Oversample, 1}});
    const CSettings off = MakeSettings();
    const int start = player.GetPosition();
    player.Play(4, &on);
    const float reached = player.LevelAt(player.GetPosition() - 100);
    player.Play(40, &off);
    EXPECT_LT(reached, 0.8f);
    // Never silent: the fade turned where it was.
    float lowest = 1.0f;
    for (int first = start; first + 100 <= player.GetPosition(); first += 100)
        lowest = std::min(lowest, player.LevelAt(first));
    EXPECT_GT(lowest, reached - 0.01f);
    EXPECT_LE(LargestStep(player.OutputFrom(start - 1)), player.ClickFreeStep());
    // It never switched: the plain path passes the tone unchanged.
    const int end = player.GetPosition();
    for (int n = end - 4 * BlockSize; n < end; ++n)
        ASSERT_EQ(player.GetOutput()[static_cast<size_t>(n)], player.GetInput()[static_cast<size_t>(n)]) << n;
}

TEST(QuillonSwitch, AParameterSetSwitchesAtOnceAndLeavesNoFadeBehind)
{
    const float plain = ResponseAt18k(*MakeQuillon(Rate, HighBand(0.0f)));
    const float oversampled = ResponseAt18k(*MakeQuillon(Rate, HighBand(1.0f)));
    ASSERT_GT(std::fabs(plain - oversampled), 1.0f);

    auto quillon = MakeQuillon(Rate);
    CTonePlayer player(*quillon);
    player.Play(16);
    // Set while a block's switch is fading out: at once, no fade.
    const CSettings on = MakeSettings({{Oversample, 1}});
    player.Play(4, &on);
    Tests::Apply(*quillon, HighBand(1.0f));
    EXPECT_EQ(ResponseAt18k(*quillon), oversampled);
    const int switched = player.GetPosition();
    player.Play(4);
    EXPECT_NEAR(player.LevelAt(switched + 300), 1.0f, 0.01f);

    // The next switch starts from full level: nothing of the interrupted fade
    // is left to jump to.
    const int start = player.GetPosition();
    const CSettings off = MakeSettings({{BandParam(4, BandFreq), 15000}, {BandParam(4, BandGain), 12}});
    player.Play(48, &off);
    EXPECT_LE(LargestStep(player.OutputFrom(start + 1)), player.ClickFreeStep());
    EXPECT_EQ(ResponseAt18k(*quillon), ResponseAt18k(*MakeQuillon(Rate, off)));
}

/// A switch of every kind on, each away from the defaults: the limiter (with
/// the pre gain driving it), the oversampling, the non-linear stage, a low cut,
/// a high shelf and a band.
CSettings EverySwitch()
{
    return MakeSettings({{Limiter, 1},
                         {Oversample, 1},
                         {NonLinear, 30},
                         {Pre, 6},
                         {LowActive, 1},
                         {LowCut, 1},
                         {LowFreq, 80},
                         {HighActive, 1},
                         {HighFreq, 8000},
                         {HighGain, -4},
                         {BandParam(2, BandActive), 1},
                         {BandParam(2, BandFreq), 1000},
                         {BandParam(2, BandGain), 6}});
}

/// An equaliser at `rate` that was playing with its defaults, then (while
/// playing silence) given `settings` by a block: every switch fades.
std::unique_ptr<CQuillon> EditedWhilePlaying(double rate, const CSettings& settings)
{
    auto quillon = MakeQuillon(rate);
    const std::vector<float> silence(BlockSize, 0.0f);
    Tests::ProcessInBlocks(*quillon, silence);
    const auto values = Tests::ConstantValues(settings);
    Tests::ProcessInBlocks(*quillon, silence, &values);
    return quillon;
}

/// `input` through an equaliser that took `settings` while playing and played
/// silence until every fade had ended.
std::vector<float> SettledOutput(double rate, const CSettings& settings, const std::vector<float>& input)
{
    auto quillon = EditedWhilePlaying(rate, settings);
    Tests::ProcessInBlocks(*quillon, std::vector<float>(static_cast<size_t>(rate), 0.0f));
    return Tests::ProcessInBlocks(*quillon, input);
}

TEST(QuillonSwitch, WhatIsSetBeforeTheFirstBlockTakesEffectAtOnce)
{
    const CSettings settings = EverySwitch();
    const std::vector<float> input = Tests::Noise(4 * BlockSize, 0.5f, 11);
    const std::vector<float> settled = SettledOutput(Rate, settings, input);
    const auto values = Tests::ConstantValues(settings);
    struct SCase
    {
        const char* what;
        std::vector<float> output;
    };
    std::vector<SCase> cases;
    cases.push_back({"set after Init", Tests::ProcessInBlocks(*MakeQuillon(Rate, settings), input)});
    cases.push_back({"the first block's values", Tests::ProcessInBlocks(*MakeQuillon(Rate), input, &values)});
    {
        // Every fade of the edit still runs when the host sets a new rate.
        auto quillon = EditedWhilePlaying(48000.0, settings);
        bool reset = false;
        quillon->Init(Rate, reset);
        cases.push_back({"a new rate during the fades", Tests::ProcessInBlocks(*quillon, input)});
    }
    {
        auto quillon = EditedWhilePlaying(Rate, settings);
        quillon->Reset();
        cases.push_back({"a reset during the fades", Tests::ProcessInBlocks(*quillon, input)});
    }
    for (const SCase& c : cases)
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_EQ(c.output[n], settled[n]) << c.what << ", sample " << n;
}

TEST(QuillonSwitch, ReportedLatencyIsWhereAnImpulseComesOutEitherWay)
{
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const float oversample : {0.0f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << rate << " Hz, oversample " << oversample);
            auto quillon = MakeQuillon(rate, MakeSettings({{Oversample, oversample}}));
            // An impulse a few blocks in, clear of the first block.
            const int impulseAt = static_cast<int>(rate / 4.0);
            std::vector<float> input(static_cast<size_t>(impulseAt + BlockSize), 0.0f);
            input[static_cast<size_t>(impulseAt)] = 1.0f;
            const std::vector<float> output = Tests::ProcessInBlocks(*quillon, input);
            const auto peak = std::max_element(output.begin() + impulseAt, output.end(),
                                               [](float a, float b) { return std::fabs(a) < std::fabs(b); });
            EXPECT_EQ(quillon->GetLatency(), static_cast<int>(peak - output.begin()) - impulseAt);
            EXPECT_EQ(quillon->GetLatency() != 0, oversample != 0.0f);
        }
}

} // namespace
} // namespace PluginsFilters
