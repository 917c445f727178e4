/*
 * Drives the equaliser with noise and sines and checks the audio, the meter outputs and the
 * response curves against values worked out by hand. Most tests build an instance from a settings
 * list, run a signal through it in blocks, and skip the start of the output where filters or
 * compressors still settle. Meter values and curves are read after UpdateOutputs, which brings
 * them up to date with the processing. The mapping test instead asks for the compressor parameters
 * directly, and the last test replays a fixed sequence of blocks under guards against locks and
 * allocations.
 */
#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::MakeQuillon;
using Tests::MakeSettings;
using Tests::ProcessInBlocks;
using Tests::Sine;

// Each expected row of the mapping test must hold at least this many values, as it is indexed up
// to this count.
constexpr int CompressorInputs = Orvex::Audio::DSP::Filters::FastCompressorParams::InputCount;

TEST(QuillonProcessing, FlatPassesAudioThroughFromTheFirstSample)
{
    for (const double rate : {44100.0, 96000.0})
    {
        auto quillon = MakeQuillon(rate);
        // Half a second of noise at either rate.
        const std::vector<float> input = Tests::Noise(static_cast<size_t>(rate / 2), 0.9f, 7);
        const auto flat = Tests::ConstantValues(MakeSettings());
        const std::vector<float> output = ProcessInBlocks(*quillon, input, &flat);
        // A new equaliser starts with every stage out of the path: nothing
        // fades out.
        for (size_t n = 0; n < input.size(); ++n)
            ASSERT_EQ(output[n], input[n]) << "at " << rate << " Hz, sample " << n;
    }
}

// `first` leaves out the start of the signal, such as the quarter second in which a compressor is
// still settling.
float PeakMagnitude(const std::vector<float>& signal, size_t first = 0)
{
    return Tests::LargestMagnitude(signal, first);
}

TEST(QuillonMapping, NonLinearAndCompDistSetEveryCompressor)
{
    struct SRow
    {
        float nonLinear;
        float compDist;
        // 0 asks for the values themselves, 1 for their change per sample.
        int variationIndex;
        std::vector<float> expected;
    };
    // attack, decay, threshold (dB), slope, knee start below the threshold (dB)
    const float speed30 = 0.7f * 0.7f * 0.7f * 0.7f;
    // Non Linear moves three values in a straight line: threshold from 5 to -1 dB, slope from 0.5
    // to 0.1, knee from 0 to 5 dB. At 50 that gives 2, 0.3 and 2.5, and a rise of 1 a sample gives
    // a hundredth of each span: -0.06, -0.004 and 0.05. Attack and decay scale with (1 - Comp-Dist
    // / 100) to the fourth power, so 30 gives 0.7^4 = 0.2401 and 100 gives 0.
    const std::vector<SRow> rows = {
        {0.0f, 30.0f, 0, {0.25f * speed30, 0.5f * speed30, 5.0f, 0.5f, 0.0f}},
        {50.0f, 30.0f, 0, {0.25f * speed30, 0.5f * speed30, 2.0f, 0.3f, 2.5f}},
        {100.0f, 0.0f, 0, {0.25f, 0.5f, -1.0f, 0.1f, 5.0f}},
        {100.0f, 100.0f, 0, {0.0f, 0.0f, -1.0f, 0.1f, 5.0f}},
        // Increments: "Non Linear" rising by 1 % a sample; "Comp-Dist" does not ramp.
        {1.0f, 50.0f, 1, {0.0f, 0.0f, -0.06f, -0.004f, 0.05f}},
    };
    // No Init and no audio: the mapping needs only the values passed in.
    const CQuillon quillon;
    Orvex::Audio::DSP::CDynamicParamsValues out;
    for (const SRow& row : rows)
    {
        const Tests::CSettings settings = MakeSettings({{NonLinear, row.nonLinear}, {CompDist, row.compDist}});
        const Orvex::Audio::DSP::CParamsValues values(Count, settings.data());
        // A band's compressor sits one position after the band itself. The first and the fifth
        // band stand for the others, next to the two shelf sections.
        for (const int position : std::vector<int>{CQuillon::LowCompressorPosition, CQuillon::BandPosition(0) + 1,
                                                   CQuillon::BandPosition(4) + 1, CQuillon::HighCompressorPosition})
        {
            quillon.GetChainItemParams(position, values, out, row.variationIndex);
            // Stops the test on a wrong count, since the loop below reads that many values.
            ASSERT_EQ(out.GetCount(), CompressorInputs);
            for (int i = 0; i < CompressorInputs; ++i)
                EXPECT_NEAR(out.GetValue(i), row.expected[static_cast<size_t>(i)], 1e-6f)
                    << "Non Linear " << row.nonLinear << ", Comp-Dist " << row.compDist << ", position " << position
                    << ", value " << i;
        }
    }
}

TEST(QuillonMapping, CompressorsWorkOnlyWithNonLinearAndTheirSection)
{
    // +12 dB at 1 kHz, well above every threshold the compressors can have.
    const std::vector<float> input = Sine(22050, 1000.0, 44100.0, 4.0);
    struct SCase
    {
        const char* what;
        Tests::CSettings settings;
        bool compressed;
    };
    // A band switch at exactly 0.5 is still off, unlike the limiter's, which is on from 0.5. Non
    // Linear 1 is the smallest amount tried: its threshold is 5 - 0.06 = 4.94 dB, so the +12 dB
    // tone still lies about 7 dB above it.
    const std::vector<SCase> cases = {
        {"band on, Non Linear 0", MakeSettings({{BandParam(0, BandActive), 1}}), false},
        {"band on, Non Linear 1", MakeSettings({{BandParam(0, BandActive), 1}, {NonLinear, 1}}), true},
        {"low section on, Non Linear 100", MakeSettings({{LowActive, 1}, {LowFreq, 20}, {NonLinear, 100}}), true},
        {"every section off, Non Linear 100", MakeSettings({{NonLinear, 100}}), false},
        {"band switch at 0.5, Non Linear 100", MakeSettings({{BandParam(0, BandActive), 0.5f}, {NonLinear, 100}}),
         false},
    };
    for (const SCase& testCase : cases)
    {
        auto quillon = MakeQuillon(44100.0, testCase.settings);
        const std::vector<float> output = ProcessInBlocks(*quillon, input);
        // Measures only the second half of the output, after the compressor has settled. The 3.5
        // limit below asks for at least 1.2 dB of reduction from the peak of 4.
        const float peak = PeakMagnitude(output, 11025);
        if (testCase.compressed)
            EXPECT_LT(peak, 3.5f) << testCase.what;
        else
            EXPECT_NEAR(peak, 4.0f, 4e-3f) << testCase.what;
    }
}

TEST(QuillonLimiter, HoldsATwelveDecibelOverloadAtFullScale)
{
    // A full-scale sine; the 12 dB pre gain lifts its peak to about 3.98, which is why the run
    // without the limiter must exceed 3.9.
    const std::vector<float> input = Sine(44100, 1000.0, 44100.0, 1.0);
    // The switch is on from 0.5.
    auto quillon = MakeQuillon(44100.0, MakeSettings({{Limiter, 0.5f}, {Pre, 12}}));
    const std::vector<float> output = ProcessInBlocks(*quillon, input);
    // Set before the first block, the limiter holds from the first sample.
    EXPECT_LE(PeakMagnitude(output), 1.0f);
    // A lower bound as well, so that an output turned down too far or muted does not pass as
    // limited.
    EXPECT_GT(PeakMagnitude(output), 0.9f);
    quillon->UpdateOutputs();
    // The reduction is reported in negative dB; about 12 dB is needed here to bring 3.98 down to
    // 1.
    EXPECT_LT(quillon->GetOutputParamsValues().GetValue(Compression), -10.0f);

    // Just under the switching point, so the same overload must come through at full height.
    auto unlimited = MakeQuillon(44100.0, MakeSettings({{Limiter, 0.49f}, {Pre, 12}}));
    EXPECT_GT(PeakMagnitude(ProcessInBlocks(*unlimited, input)), 3.9f);
}

TEST(QuillonMeter, PeakAndClipFollowTheOutputUntilAClipReset)
{
    auto quillon = MakeQuillon(44100.0);
    ProcessInBlocks(*quillon, Sine(22050, 1000.0, 44100.0, 2.0));
    quillon->UpdateOutputs();
    EXPECT_EQ(quillon->GetOutputParamsValues().GetValue(Clip), 1.0f);
    // A peak of 2.0 would be +6.02 dB, yet the expected reading is 0 dB: the meter stops at full
    // scale and the clip flag tells the rest.
    EXPECT_NEAR(quillon->GetOutputParamsValues().GetValue(Peak), 0.0f, 0.01f);

    // Quieter, and a block that moves "Clip Reset".
    const auto reset = Tests::ConstantValues(MakeSettings({{ClipReset, 1}}));
    // Two seconds of the quieter tone, by the end of which the peak must have come down from 0 dB
    // to 20 log10(0.5) = -6.02 dB.
    ProcessInBlocks(*quillon, Sine(88200, 1000.0, 44100.0, 0.5), &reset);
    quillon->UpdateOutputs();
    EXPECT_EQ(quillon->GetOutputParamsValues().GetValue(Clip), 0.0f);
    EXPECT_NEAR(quillon->GetOutputParamsValues().GetValue(Peak), -6.02f, 0.05f);
}

// At 32 kHz the Nyquist frequency is 16 kHz: the high section and the bands are asked for 20 kHz,
// the low section for 10 kHz.
TEST(QuillonFrequencyLimit, StagesAboveNyquistAtLowRatesStayStable)
{
    // Every section and band asked for 20 kHz, above the Nyquist frequency of
    // 32 kHz; a band also sweeps there inside a block.
    Tests::CSettings settings = MakeSettings(
        {{HighActive, 1}, {HighCut, 1}, {HighFreq, 20000}, {LowActive, 1}, {LowCut, 1}, {LowFreq, 10000}});
    for (int band = 0; band < BandCount; ++band)
    {
        settings[BandParam(band, BandActive)] = 1.0f;
        settings[BandParam(band, BandFreq)] = 20000.0f;
        // The fifth band alone is boosted, so that its peak can be looked for in the curve checks
        // at the end.
        settings[BandParam(band, BandGain)] = band == 4 ? 12.0f : -3.0f;
    }
    for (const float oversample : {0.0f, 1.0f})
    {
        settings[Oversample] = oversample;
        auto quillon = MakeQuillon(32000.0, settings);
        const std::vector<float> input = Tests::Noise(32000, 0.5f, 3);
        Tests::CSettings start = settings;
        start[BandParam(0, BandFreq)] = 5000.0f;
        std::vector<float> increments(static_cast<size_t>(Count), 0.0f);
        // The second row holds increments per sample: 15000 / BlockSize takes the first band from
        // 5 to 20 kHz over one block, crossing 16 kHz after 11/15 of it.
        increments[BandParam(0, BandFreq)] = 15000.0f / Tests::BlockSize;
        const auto sweep = Orvex::Tests::MakeVariations({start, increments});
        const std::vector<float> output = ProcessInBlocks(*quillon, input, &sweep);
        for (size_t n = 0; n < output.size(); ++n)
            ASSERT_TRUE(std::isfinite(output[n])) << "oversample " << oversample << ", sample " << n;
        // A loose bound: a filter that grows without yet reaching infinity would pass the check
        // above but not this one.
        EXPECT_LT(PeakMagnitude(output), 20.0f) << "oversample " << oversample;
    }

    // The band's peak sits where its frequency was held: 0.49 x 32 kHz
    // without oversampling; nothing is held at 44.1 kHz.
    settings[Oversample] = 0.0f;
    // Index 4 is the boosted band. The curves are composed in UpdateOutputs, so it has to run
    // before the curve is read.
    const auto bandCurveAt = [](CQuillon& quillon, float frequency) {
        quillon.UpdateOutputs();
        return quillon.GetOutputCurvesValues().GetValue(FirstBandCurve + 4).Evaluate(frequency);
    };
    // 0.49 x 32000 = 15680 Hz is where the full 12 dB must appear. At 44.1 kHz the same limit is
    // 21609 Hz, above the requested 20 kHz, so the peak stays there.
    EXPECT_NEAR(bandCurveAt(*MakeQuillon(32000.0, settings), 15680.0f), 12.0f, 0.01f);
    EXPECT_NEAR(bandCurveAt(*MakeQuillon(44100.0, settings), 20000.0f), 12.0f, 0.01f);
}

TEST(QuillonRate, ANewRateKeepsTheSettings)
{
    const Tests::CSettings settings = MakeSettings({{BandParam(1, BandActive), 1},
                                                    {BandParam(1, BandFreq), 1000},
                                                    {BandParam(1, BandGain), 12},
                                                    {LowActive, 1},
                                                    {LowCut, 1},
                                                    {LowFreq, 300},
                                                    {Pre, -6}});
    auto quillon = MakeQuillon(44100.0, settings);
    ProcessInBlocks(*quillon, Sine(4410, 1000.0, 44100.0, 0.1));
    bool reset = false;
    // The coefficients have to be worked out again for the new rate: kept from 44.1 kHz, the band
    // at 1000 Hz would move to about 1088 Hz.
    quillon->Init(48000.0, reset);
    // Blocks without values, as a host sends while no parameter moves.
    const std::vector<float> output = ProcessInBlocks(*quillon, Sine(9600, 1000.0, 48000.0, 0.1));
    quillon->UpdateOutputs();
    // Leaves out the first 4800 samples, then measures over 4800 more: 100 whole periods of 48
    // samples. Dividing by the input amplitude 0.1 turns the result into a gain.
    const double measured =
        Tests::ToDecibels(Tests::ToneAmplitude(output, 4800, 4800, 2.0 * Tests::Pi * 1000.0 / 48000.0) / 0.1);
    const float curve = quillon->GetOutputCurvesValues().GetValue(ResponseDbCurve).Evaluate(1000.0f);
    EXPECT_NEAR(measured, curve, 0.01);
    // +12 dB from the band and -6 dB from the pre gain. The tolerance is wider than for the curve
    // because the low cut at 300 Hz still takes about 0.04 dB at 1 kHz.
    EXPECT_NEAR(measured, 12.0 - 6.0, 0.1);
}

TEST(QuillonClone, ACloneProcessesAsItsSource)
{
    const Tests::CSettings settings = MakeSettings({{LowActive, 1},
                                                    {LowCut, 1},
                                                    {LowFreq, 300},
                                                    {BandParam(2, BandActive), 1},
                                                    {BandParam(2, BandGain), -8},
                                                    {NonLinear, 40},
                                                    {Limiter, 1},
                                                    {Oversample, 1}});
    auto source = MakeQuillon(44100.0, settings);
    const std::vector<float> input = Tests::Noise(22050, 1.5f, 11);
    // Gives the source a history, so that the clone has running state to take over and not just
    // settings.
    ProcessInBlocks(*source, input);

    // The clone is made before either plays on, so both continue from the same point with the same
    // input; the caller owns it.
    std::unique_ptr<Orvex::Audio::DSP::IFilter> clone(source->Clone());
    const std::vector<float> fromSource = ProcessInBlocks(*source, input);
    const std::vector<float> fromClone = ProcessInBlocks(*clone, input);
    // The half-band filters of the copy start from rest; past their memory
    // both run the same.
    for (size_t n = 2048; n < input.size(); ++n)
        ASSERT_NEAR(fromClone[n], fromSource[n], 1e-5f) << n;

    source->UpdateOutputs();
    clone->UpdateOutputs();
    for (const int curve : {ResponseDbCurve, LowCurve})
        EXPECT_EQ(clone->GetOutputCurvesValues().GetValue(curve).Evaluate(100.0f),
                  source->GetOutputCurvesValues().GetValue(curve).Evaluate(100.0f))
            << curve;
}

/// Every kind of block the audio thread brings: ramps of every parameter
/// (first and second order), constant values, none, silence, output updates,
/// and the oversampling switch both ways, by fade and at once. Everything it
/// needs is made before it plays.
class CAudioPathPlayer
{
public:
    explicit CAudioPathPlayer(const Tests::CSettings& settings)
        : m_In(1, Tests::BlockSize, 0.3f), m_Out(1, Tests::BlockSize), m_Values(Tests::ConstantValues(settings)),
          m_SwitchValues(Tests::ConstantValues(Switched(settings))), m_SwitchSet(Count, Switched(settings).data()),
          m_BackSet(Count, settings.data()), m_Ramp(Orvex::Tests::MakeVariations({settings, Increments()})),
          m_Bend(Orvex::Tests::MakeVariations({settings, Increments(), std::vector<float>(Count, 1e-5f)}))
    {
        // The context holds addresses taken from this player's own buffers, so it is valid only as
        // long as the player lives.
        m_Context.inputs = &m_In.Streams();
        m_Context.outputs = &m_Out.Streams();
        m_Context.sampleCount = Tests::BlockSize;
    }

    // The order matters: each step starts from the state the last one left. The ramps come first,
    // then the switch by block values, which fades, and last the switch by SetInputParams, which
    // acts at once. It ends on the original oversampling setting, so a second call takes the same
    // path.
    void Play(CQuillon& quillon)
    {
        Play(quillon, &m_Ramp, 1);
        Play(quillon, &m_Bend, 1);
        Play(quillon, &m_Values, 2);
        // Set by hand because ProcessSilence is called directly, and the second block of the Play
        // above left the pointer null.
        m_Context.variations = &m_Values;
        quillon.ProcessSilence(m_Context);
        // Many blocks, so that the fade is played and not only started.
        Play(quillon, &m_SwitchValues, 40);
        Play(quillon, &m_Values, 40);
        quillon.SetInputParams(m_SwitchSet);
        Play(quillon, nullptr, 2);
        quillon.SetInputParams(m_BackSet);
        Play(quillon, &m_Ramp, 2);
    }

private:
    // Takes a copy, so the caller's settings stay as they are; 1 - x swaps 0 and 1.
    static Tests::CSettings Switched(Tests::CSettings settings)
    {
        settings[Oversample] = 1.0f - settings[Oversample];
        return settings;
    }

    // Change per sample: 1 Hz for the band frequencies and 0.01 dB for their gains, with small
    // moves of Non Linear and the pre gain. The other entries stay 0; only m_Bend adds a
    // second-order term for every parameter.
    static std::vector<float> Increments()
    {
        std::vector<float> increments(static_cast<size_t>(Count), 0.0f);
        for (int band = 0; band < BandCount; ++band)
        {
            increments[static_cast<size_t>(BandParam(band, BandFreq))] = 1.0f;
            increments[static_cast<size_t>(BandParam(band, BandGain))] = 0.01f;
        }
        increments[NonLinear] = 0.05f;
        increments[Pre] = -0.001f;
        return increments;
    }

    /// `blocks` blocks, the first with `variations`, each followed by the
    /// output update.
    void Play(CQuillon& quillon, const Orvex::Audio::DSP::IParamsVariations* variations, int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            m_Context.variations = b == 0 ? variations : nullptr;
            quillon.Process(m_Context);
            quillon.UpdateOutputs();
        }
    }

    Orvex::Tests::CStreamBuffers m_In;
    Orvex::Tests::CStreamBuffers m_Out;
    // m_Values and m_SwitchValues travel with a block; m_SwitchSet and m_BackSet hold the same two
    // settings for SetInputParams, outside any block.
    Orvex::Audio::DSP::CDynamicParamsVariations m_Values;
    Orvex::Audio::DSP::CDynamicParamsVariations m_SwitchValues;
    Orvex::Audio::DSP::CParamsValues m_SwitchSet;
    Orvex::Audio::DSP::CParamsValues m_BackSet;
    Orvex::Audio::DSP::CDynamicParamsVariations m_Ramp;
    Orvex::Audio::DSP::CDynamicParamsVariations m_Bend;
    Orvex::Audio::DSP::CProcessContext m_Context;
};

TEST(QuillonAudioPath, AllocatesNothingAndNeverLocks)
{
    Tests::CSettings settings =
        MakeSettings({{LowActive, 1}, {LowGain, 4}, {HighActive, 1}, {HighGain, -3}, {NonLinear, 50}, {Limiter, 1}});
    for (int band = 0; band < BandCount; ++band)
    {
        settings[BandParam(band, BandActive)] = 1.0f;
        settings[BandParam(band, BandGain)] = 3.0f;
    }
    // Starting from either setting makes the player switch in both directions from both sides.
    for (const float oversample : {0.0f, 1.0f})
    {
        settings[Oversample] = oversample;
        auto quillon = MakeQuillon(44100.0, settings);
        CAudioPathPlayer player(settings);
        // Once to let the scratch buffers grow to this block size at both rates.
        player.Play(*quillon);
        const std::string what = oversample != 0.0f ? "the oversampled equaliser" : "the equaliser";
        // The guards cover the second Play alone. The player and the label are built earlier
        // because that may allocate, and since the guards are declared last, they end before the
        // player and the equaliser are destroyed.
        const Orvex::Tests::CNoLockScope noLock(what);
        const Orvex::Tests::CNoAllocationScope noAllocation(what);
        player.Play(*quillon);
    }
}

} // namespace
} // namespace PluginsFilters
