#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/Spectrum.h"

#include <gtest/gtest.h>

#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::MakeQuillon;
using Tests::MakeSettings;
using Tests::ProcessInBlocks;
using Tests::Sine;

/// A parameter set for the response checks, and whether it oversamples.
struct SResponseCase
{
    const char* what;
    Tests::CSettings settings;
};

Tests::CSettings WithOversampling(Tests::CSettings settings)
{
    settings[Oversample] = 1.0f;
    return settings;
}

std::vector<SResponseCase> ResponseCases()
{
    const Tests::CSettings shelves = MakeSettings(
        {{LowActive, 1}, {LowFreq, 250}, {LowGain, 8}, {HighActive, 1}, {HighFreq, 4000}, {HighGain, -6}});
    const Tests::CSettings cuts =
        MakeSettings({{LowActive, 1}, {LowCut, 1}, {LowFreq, 150}, {HighActive, 1}, {HighCut, 1}, {HighFreq, 6000}});
    const Tests::CSettings peaks = MakeSettings({
        {BandParam(0, BandActive), 1},
        {BandParam(0, BandFreq), 100},
        {BandParam(0, BandGain), 9},
        {BandParam(2, BandActive), 1},
        {BandParam(2, BandFreq), 1000},
        {BandParam(2, BandWidth), 0.5f},
        {BandParam(2, BandGain), -12},
        {BandParam(4, BandActive), 1},
        {BandParam(4, BandFreq), 5000},
        {BandParam(4, BandWidth), 2},
        {BandParam(4, BandGain), 5},
    });
    // Band 2 is set but off: it must not count.
    const Tests::CSettings gainsAndBand = MakeSettings({
        {Pre, 4},
        {Post, -10},
        {BandParam(3, BandActive), 1},
        {BandParam(3, BandFreq), 2000},
        {BandParam(3, BandWidth), 1.5f},
        {BandParam(3, BandGain), 6},
        {BandParam(1, BandGain), 12},
    });
    Tests::CSettings everything = peaks;
    for (const int param : {LowActive, LowFreq, LowGain, HighActive, HighFreq, HighGain})
        everything[param] = shelves[param];
    everything[BandParam(1, BandActive)] = 1.0f;
    everything[BandParam(1, BandGain)] = -4.0f;
    everything[BandParam(3, BandActive)] = 1.0f;
    everything[BandParam(3, BandGain)] = 3.0f;
    return {
        {"shelves", shelves},
        {"cuts", cuts},
        {"peaks", peaks},
        {"pre, post and one band", gainsAndBand},
        {"everything", everything},
        {"shelves oversampled", WithOversampling(shelves)},
        {"cuts oversampled", WithOversampling(cuts)},
        {"peaks oversampled", WithOversampling(peaks)},
        {"everything oversampled", WithOversampling(everything)},
    };
}

TEST(QuillonResponse, SinesComeOutWithTheGainTheCurvesGive)
{
    // Tones on whole periods of the analysis window, measured after the
    // filters have settled. The half-band pair around the
    // oversampled chain is an all-pass on the way up and down, so the curves
    // of the chain's stages describe the oversampled equaliser as well.
    constexpr double rate = 48000.0;
    constexpr int settle = 24000;
    constexpr int analysis = 4800;
    constexpr double amplitude = 0.1;
    constexpr double toleranceDb = 0.01;
    for (const SResponseCase& testCase : ResponseCases())
    {
        for (const double frequency : {60.0, 250.0, 1000.0, 3000.0, 7000.0, 12000.0, 18000.0})
        {
            auto quillon = MakeQuillon(rate, testCase.settings);
            const std::vector<float> output =
                ProcessInBlocks(*quillon, Sine(settle + analysis, frequency, rate, amplitude));
            quillon->UpdateOutputs();
            const double measured = Tests::ToDecibels(
                Tests::ToneAmplitude(output, settle, analysis, 2.0 * Tests::Pi * frequency / rate) / amplitude);
            const auto& curves = quillon->GetOutputCurvesValues();
            const float x = static_cast<float>(frequency);
            const double linear = curves.GetValue(ResponseCurve).Evaluate(x);
            EXPECT_NEAR(measured, curves.GetValue(ResponseDbCurve).Evaluate(x), toleranceDb)
                << testCase.what << " at " << frequency << " Hz";
            EXPECT_NEAR(curves.GetValue(ResponseDbCurve).Evaluate(x), Tests::ToDecibels(linear), 1e-4)
                << testCase.what << " at " << frequency << " Hz";
        }
    }
}

TEST(QuillonResponse, PreAndPostGainsThatCancelGiveAFlatCurve)
{
    auto quillon = MakeQuillon(44100.0, MakeSettings({{Pre, 6}, {Post, -6}}));
    quillon->UpdateOutputs();
    const auto& curves = quillon->GetOutputCurvesValues();
    for (const float frequency : {20.0f, 100.0f, 1000.0f, 10000.0f, 22000.0f})
    {
        EXPECT_NEAR(curves.GetValue(ResponseDbCurve).Evaluate(frequency), 0.0f, 1e-4f) << frequency;
        EXPECT_NEAR(curves.GetValue(ResponseCurve).Evaluate(frequency), 1.0f, 1e-5f) << frequency;
    }
}

/// Which of the nine curves are flagged as changed; clears the flags.
std::vector<bool> TakeCurveChanges(CQuillon& quillon)
{
    auto& flags = quillon.GetOutputCurvesDirty();
    std::vector<bool> changed;
    for (int i = 0; i < flags.GetCount(); ++i)
    {
        changed.push_back(flags.Get(i).IsDirty());
        flags.Get(i).ClearDirty();
    }
    return changed;
}

float CurveAt(const CQuillon& quillon, int curve, float frequency)
{
    return quillon.GetOutputCurvesValues().GetValue(curve).Evaluate(frequency);
}

TEST(QuillonResponse, CurvesFollowTheSectionsAndBandsAtTheNextUpdate)
{
    auto quillon = MakeQuillon(48000.0);
    quillon->UpdateOutputs();
    TakeCurveChanges(*quillon);

    // Band 3 set but off: its own curve follows it, the whole response not.
    Tests::CSettings settings = MakeSettings({{BandParam(2, BandFreq), 1000}, {BandParam(2, BandGain), 10}});
    Tests::Apply(*quillon, settings);
    quillon->UpdateOutputs();
    EXPECT_NEAR(CurveAt(*quillon, FirstBandCurve + 2, 1000.0f), 10.0f, 1e-3f);
    EXPECT_NEAR(CurveAt(*quillon, ResponseDbCurve, 1000.0f), 0.0f, 1e-4f);
    const std::vector<bool> expected = {true, true, true, true, false, false, true, false, false};
    EXPECT_EQ(TakeCurveChanges(*quillon), expected);
    // Nothing new since: the curves are not composed again.
    quillon->UpdateOutputs();
    EXPECT_EQ(TakeCurveChanges(*quillon), std::vector<bool>(CurveCount, false));

    settings[BandParam(2, BandActive)] = 1.0f;
    Tests::Apply(*quillon, settings);
    quillon->UpdateOutputs();
    EXPECT_NEAR(CurveAt(*quillon, ResponseDbCurve, 1000.0f), 10.0f, 1e-3f);

    // The low section as a cut: curve 2 and the whole response take the high
    // pass (a second-order Butterworth at 200 Hz is 12 dB down an octave and
    // more below).
    settings[LowActive] = 1.0f;
    settings[LowCut] = 1.0f;
    settings[LowFreq] = 200.0f;
    Tests::Apply(*quillon, settings);
    quillon->UpdateOutputs();
    EXPECT_NEAR(CurveAt(*quillon, LowCurve, 200.0f), -3.01f, 0.01f);
    EXPECT_LT(CurveAt(*quillon, LowCurve, 50.0f), -23.0f);
    for (const float frequency : {50.0f, 200.0f, 1000.0f})
        EXPECT_NEAR(CurveAt(*quillon, ResponseDbCurve, frequency),
                    CurveAt(*quillon, LowCurve, frequency) + CurveAt(*quillon, FirstBandCurve + 2, frequency), 1e-3f)
            << frequency;
}

} // namespace
} // namespace PluginsFilters
