/*
 * Checks five second-order filters (high pass, low pass, two shelves, peak), and in the sine test
 * a plain gain as well, against numbers worked out independently of them. Tables pair a filter
 * setting with expected descriptions, coefficients or curve values, and each row builds a fresh
 * filter from its setting. Later tests tie the published curves to the audio: a sine is run
 * through and its measured gain and lag are compared with the curves, and a parameter ramp is
 * compared with a filter set anew for each sample. Curves give phase as a lag in turns, so
 * comparisons of phase go through TurnDistance, which ignores whole turns.
 */
#include "Orvex/Audio/DSP/Filters/Gain.h"
#include "Orvex/Audio/DSP/Filters/PassFilters.h"
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include "Common/Orvex/Audio/DSP/Filters/FilterSettings.h"
#include "Support/DSP/DynamicsHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
namespace {

using Algorithm::SBiquadCoefficients;
using Tests::EvaluateCurve;
using Tests::MakeFilter;
using Tests::MakeNew;
using Tests::ProcessMono;
using Tests::PublishedCoefficients;
using Tests::SFilterSetting;

constexpr double Pi = 3.14159265358979323846;
constexpr int GainCurve = CBiquadFilter::GainCurve;
constexpr int GainDbCurve = CBiquadFilter::GainDbCurve;
constexpr int PhaseCurve = CBiquadFilter::PhaseCurve;

// The reference settings at 48000 Hz: 1000 Hz, +6 dB, bandwidth 1.
const SFilterSetting HighPass{"high pass 1000 Hz", MakeNew<CHighPassFilter>, {1000.0f}};
const SFilterSetting LowPass{"low pass 1000 Hz", MakeNew<CLowPassFilter>, {1000.0f}};
const SFilterSetting HighShelf{"high shelf 1000 Hz +6 dB", MakeNew<CHighShelfFilter>, {1000.0f, 6.0f}};
const SFilterSetting LowShelf{"low shelf 1000 Hz +6 dB", MakeNew<CLowShelfFilter>, {1000.0f, 6.0f}};
const SFilterSetting Peak{"peak 1000 Hz, 1 octave, +6 dB", MakeNew<CPeakFilter>, {1000.0f, 1.0f, 6.0f}};
const SFilterSetting Gain{"gain +6 dB", MakeNew<CGain>, {6.0f}};

/// The distance between two phases in turns, modulo a whole turn.
double TurnDistance(double a, double b)
{
    // Phases are equal modulo one turn, so the remainder is folded to at most half a turn: 0.48
    // against -0.48 differs by 0.96 and gives 0.04, while 0.25 against -0.75 gives 0.
    const double d = std::fmod(std::fabs(a - b), 1.0);
    return d < 0.5 ? d : 1.0 - d;
}

// Compares names, ranges, defaults and units literally, so renaming or reordering a parameter or
// curve fails here. Parameters are matched by position, which the value lists in the settings
// above rely on too.
TEST(SecondOrderFiltersTests, DescribeThemselves)
{
    struct SParam
    {
        const char* name;
        float min, max, defaultValue;
        const char* unit;
    };
    const SParam frequency{"Frequency", 10.0f, 22000.0f, 500.0f, "Hz"};
    const SParam gain{"Gain", -40.0f, 40.0f, 0.0f, "dB"};
    struct SCase
    {
        SFilterSetting setting;
        const char* product;
        std::vector<SParam> params;
    };
    // The peak filter has its own frequency range, 20 to 16000 Hz, where the other four share 10
    // to 22000 Hz. It also puts the bandwidth between frequency and gain, so its gain is at index
    // 2 and not 1.
    const SCase cases[] = {
        {HighPass, "High Pass Filter", {frequency}},
        {LowPass, "Low Pass Filter", {frequency}},
        {HighShelf, "High Shelf Filter", {frequency, gain}},
        {LowShelf, "Low Shelf Filter", {frequency, gain}},
        {Peak,
         "Peak Filter",
         {{"Frequency", 20.0f, 16000.0f, 500.0f, "Hz"}, {"Bandwidth", 0.01f, 5.0f, 1.0f, "Octave"}, gain}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.product);
        // Taken straight from make(), with no settings applied, because the descriptions have to
        // be right on a newly constructed filter.
        const std::unique_ptr<IFilter> filter(c.setting.make());
        EXPECT_STREQ(c.product, filter->GetProductInfo().GetName());
        EXPECT_STREQ("1.0", filter->GetProductInfo().GetVersion());
        EXPECT_EQ(1, filter->GetProcessInfo().GetInputsInfo().GetCount());
        EXPECT_EQ(1, filter->GetProcessInfo().GetOutputsInfo().GetCount());
        EXPECT_EQ(0, filter->GetTailLength());
        EXPECT_EQ(0, filter->GetLatency());
        // std::as_const picks the const accessor although the filter itself is not const.
        const auto& params = std::as_const(*filter).GetInputParamsInfo();
        // An ASSERT, since the loop below runs to the filter's own count and would read past the
        // end of c.params if the filter had more parameters than expected.
        ASSERT_EQ(static_cast<int>(c.params.size()), params.GetCount());
        for (int i = 0; i < params.GetCount(); ++i)
        {
            const SParam& expected = c.params[static_cast<size_t>(i)];
            EXPECT_STREQ(expected.name, params.Get(i).GetName());
            EXPECT_EQ(2, params.Get(i).GetType());
            EXPECT_EQ(expected.min, params.Get(i).GetMin());
            EXPECT_EQ(expected.max, params.Get(i).GetMax());
            EXPECT_EQ(expected.defaultValue, params.Get(i).GetDefault());
            EXPECT_STREQ(expected.unit, params.Get(i).GetUnit());
        }
        const auto& curves = std::as_const(*filter).GetOutputCurvesInfo();
        // Stops the test before the lookups by curve index below if the list is not the expected
        // three curves.
        ASSERT_EQ(3, curves.GetCount());
        EXPECT_STREQ("Frequency Response (Gain)", curves.Get(GainCurve).GetName());
        EXPECT_STREQ("Frequency Response (Gain dB)", curves.Get(GainDbCurve).GetName());
        EXPECT_STREQ("Frequency Response (Phase)", curves.Get(PhaseCurve).GetName());
        EXPECT_EQ(-40.0f, curves.Get(GainDbCurve).GetYInfo().GetMin());
        EXPECT_STREQ("", curves.Get(PhaseCurve).GetYInfo().GetUnit());
        EXPECT_EQ(22000.0f, curves.Get(GainCurve).GetXInfo().GetMax());
        // The values and the dirty flags run parallel to the curve descriptions, one entry per
        // curve.
        EXPECT_EQ(3, filter->GetOutputCurvesValues().GetCount());
        EXPECT_EQ(3, filter->GetOutputCurvesDirty().GetCount());
    }
}

// References: the design formulas evaluated in double precision (w = 2π·1000 /
// 48000 rounded to float; s = 10^(6/80) and A = 10^(6/40) rounded to float),
// e.g. high pass: α = sin w / √2, n = 1 / (1 + α), b0 = (1 + cos w) / 2 · n.
TEST(SecondOrderFiltersTests, CoefficientsAtTheReferenceSettings)
{
    struct SCase
    {
        SFilterSetting setting;
        SBiquadCoefficients expected;
    };
    // The feedback terms c1 and c2 are added, so the denominator is 1 - c1/z - c2/z². The low pass
    // row shows it at 0 Hz: b0 + b1 + b2 = 0.0156645 and 1 - 1.815341078 + 0.831005585 =
    // 0.0156645, a gain of 1. High and low pass share their denominator and so have equal c1 and
    // c2.
    const SCase cases[] = {
        {HighPass, {0.911586666, -1.823173331, 0.911586666, 1.815341078, -0.831005585}},
        {LowPass, {0.003916127, 0.007832254, 0.003916127, 1.815341078, -0.831005585}},
        {HighShelf, {1.932340275, -3.564118272, 1.653523214, 1.780867407, -0.802612624}},
        {LowShelf, {1.032562478, -1.838856863, 0.828747680, 1.844456858, -0.855710164}},
        {Peak, {1.043953091, -1.895320722, 0.867722280, 1.895320722, -0.911675371}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.setting.what);
        const auto filter = MakeFilter(c.setting);
        // The coefficients are read in their published form, so the outputs are updated first.
        filter->UpdateOutputs();
        const SBiquadCoefficients& k = PublishedCoefficients(*filter);
        EXPECT_NEAR(c.expected.b0, k.b0, 2e-7);
        EXPECT_NEAR(c.expected.b1, k.b1, 2e-7);
        EXPECT_NEAR(c.expected.b2, k.b2, 2e-7);
        EXPECT_NEAR(c.expected.c1, k.c1, 2e-7);
        EXPECT_NEAR(c.expected.c2, k.c2, 2e-7);
    }
}

// References: 20·log10|H(e^jθ)| and the lag −arg H / 2π of the reference
// coefficients above, evaluated in double precision at θ = 2π·f / 48000.
TEST(SecondOrderFiltersTests, ResponsesAtTheReferenceSettings)
{
    struct SCase
    {
        SFilterSetting setting;
        float frequency;
        float gainDb;
        double phaseTurns;
    };
    // A positive phase is a lag: at 1000 Hz the low pass is a quarter turn late and the high pass
    // a quarter turn early, both at half power (-3.0103 dB). The shelves reach half their gain in
    // dB, 3 of 6, at 1000 Hz. The 23999 Hz rows sit just below half the sample rate, where the
    // high shelf has its full gain and the low shelf none.
    const SCase cases[] = {
        {HighPass, 100.0f, -40.02501f, -0.477450},  {HighPass, 1000.0f, -3.01030f, -0.25},
        {HighPass, 10000.0f, -0.00023f, -0.019272}, {LowPass, 100.0f, -0.00043f, 0.022550},
        {LowPass, 1000.0f, -3.01030f, 0.25},        {LowPass, 10000.0f, -42.73827f, 0.480728},
        {HighShelf, 10.0f, 0.0f, -0.000780},        {HighShelf, 1000.0f, 3.0f, -0.076612},
        {HighShelf, 23999.0f, 6.0f, 0.0},           {LowShelf, 10.0f, 6.0f, 0.000780},
        {LowShelf, 1000.0f, 3.0f, 0.076612},        {LowShelf, 23999.0f, 0.0f, 0.0},
        {Peak, 100.0f, 0.06519f, -0.011179},        {Peak, 1000.0f, 6.0f, 0.0},
        {Peak, 10000.0f, 0.04760f, 0.009567},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.setting.what) + " at " + std::to_string(c.frequency) + " Hz");
        const auto filter = MakeFilter(c.setting);
        EXPECT_NEAR(c.gainDb, EvaluateCurve(*filter, GainDbCurve, c.frequency), 2e-4f);
        // The linear curve is checked against the same dB figure, with a tolerance relative to the
        // gain so that it stays meaningful at -42 dB. An error of 2e-4 dB is a factor of about
        // 1.000023, close to the 3e-5 allowed here.
        EXPECT_NEAR(std::pow(10.0f, c.gainDb / 20.0f), EvaluateCurve(*filter, GainCurve, c.frequency),
                    3e-5f * std::pow(10.0f, c.gainDb / 20.0f));
        // Compared modulo a turn because a phase near half a turn, such as the low pass at 10000
        // Hz with 0.480728, could equally be reported from the other side.
        EXPECT_LT(TurnDistance(c.phaseTurns, EvaluateCurve(*filter, PhaseCurve, c.frequency)), 2e-5);
    }
}

// With 0 dB the filter must be an identity in its coefficients as well as in its output. The
// frequencies cover both ends of the range, and the check holds for a bandwidth other than the
// default 1.
TEST(SecondOrderFiltersTests, ZeroGainIsTransparent)
{
    const std::vector<float> input = {1.0f, -0.5f, 0.25f, 0.75f, 0.0f, -1.0f, 0.125f, 0.5f};
    for (float frequency : {30.0f, 1000.0f, 15000.0f})
    {
        const SFilterSetting settings[] = {
            {"high shelf", MakeNew<CHighShelfFilter>, {frequency, 0.0f}},
            {"low shelf", MakeNew<CLowShelfFilter>, {frequency, 0.0f}},
            {"peak", MakeNew<CPeakFilter>, {frequency, 2.0f, 0.0f}},
        };
        for (const SFilterSetting& setting : settings)
        {
            SCOPED_TRACE(std::string(setting.what) + " at " + std::to_string(frequency) + " Hz");
            const auto filter = MakeFilter(setting);
            filter->UpdateOutputs();
            // Numerator and denominator coincide: b0 = 1, b1 = −c1, b2 = −c2.
            const SBiquadCoefficients& k = PublishedCoefficients(*filter);
            EXPECT_NEAR(1.0, k.b0, 1e-12);
            EXPECT_NEAR(-k.c1, k.b1, 1e-12);
            EXPECT_NEAR(-k.c2, k.b2, 1e-12);
            // Although the numerator cancels the denominator, the recursion still runs and rounds,
            // so the output is compared within 1e-6 and not exactly.
            const std::vector<float> output = ProcessMono(*filter, input);
            for (size_t i = 0; i < input.size(); ++i)
                EXPECT_NEAR(input[i], output[i], 1e-6f) << "sample " << i;
        }
    }
}

/// What a sine comes out as: its amplitude relative to the input's and its
/// lag in turns, by projection on the input's sine and cosine over whole
/// periods once the filter has settled.
struct SSineResponse
{
    // Linear, not in dB: 1 means the sine comes out as large as it went in.
    double gain;
    // Positive when the output is late, and within half a turn either way because it comes from
    // atan2.
    double lagTurns;
};

// An output g·A·sin(x - φ) equals g·A·(cos φ · sin x - sin φ · cos x). Summed over N samples
// holding whole periods, the sine projection gives g·A·cos φ·N/2 and the cosine projection
// -g·A·sin φ·N/2, from which both results follow. A frequency without whole periods in the
// measured stretch would leak one projection into the other.
SSineResponse MeasureSine(IFilter& filter, double frequency, double sampleRate)
{
    constexpr int Total = 48000;
    // At 48000 Hz these are the last 0.1 s, which hold 10 periods of 100 Hz and 500 of 5000 Hz.
    // The 43200 samples before them are left for the filter to settle.
    constexpr int Measured = 4800;
    constexpr double Amplitude = 0.5;
    const double step = 2.0 * Pi * frequency / sampleRate;
    std::vector<float> input(Total);
    for (int n = 0; n < Total; ++n)
        input[static_cast<size_t>(n)] = static_cast<float>(Amplitude * std::sin(step * n));
    const std::vector<float> output = ProcessMono(filter, input);
    double inPhase = 0.0;
    double quadrature = 0.0;
    for (int n = Total - Measured; n < Total; ++n)
    {
        inPhase += static_cast<double>(output[static_cast<size_t>(n)]) * std::sin(step * n);
        quadrature += static_cast<double>(output[static_cast<size_t>(n)]) * std::cos(step * n);
    }
    // Undoes the factor N·A/2 of the projections; with 4800 samples and amplitude 0.5 it is
    // 1/1200.
    const double scale = 2.0 / (Measured * Amplitude);
    // The quadrature sum is negated because a late sine projects negatively on the cosine, and a
    // lag has to come out positive.
    return {scale * std::hypot(inPhase, quadrature), std::atan2(-quadrature, inPhase) / (2.0 * Pi)};
}

/// Each filter type processes sines: what comes out has the amplitude and the
/// phase lag that its published curves give at that frequency. 4800 samples
/// hold a whole number of periods of every frequency used.
TEST(SecondOrderFiltersTests, SinesComeOutAsTheCurvesPredict)
{
    const SFilterSetting settings[] = {HighPass, LowPass, HighShelf, LowShelf, Peak, Gain};
    for (const SFilterSetting& setting : settings)
    {
        for (float frequency : {100.0f, 1000.0f, 5000.0f})
        {
            SCOPED_TRACE(std::string(setting.what) + " at " + std::to_string(frequency) + " Hz");
            const auto filter = MakeFilter(setting);
            const float predictedGain = EvaluateCurve(*filter, GainCurve, frequency);
            // The phase is looked up as the last curve and not through PhaseCurve, so this relies
            // on each filter listing it last, CGain included.
            const int phaseCurve = filter->GetOutputCurvesValues().GetCount() - 1;
            const float predictedLag = EvaluateCurve(*filter, phaseCurve, frequency);
            const SSineResponse measured = MeasureSine(*filter, frequency, 48000.0);
            // The small absolute term keeps the tolerance from shrinking to nothing where the
            // filter lets little through.
            EXPECT_NEAR(predictedGain, measured.gain, 1e-4 * static_cast<double>(predictedGain) + 1e-6);
            // The phase of a nearly vanished sine is mostly rounding noise. The quietest case
            // here, the high pass at 100 Hz, still has a gain of about 0.01 and is compared.
            if (predictedGain > 1e-3f)
            {
                EXPECT_LT(TurnDistance(predictedLag, measured.lagTurns), 1e-4);
            }
        }
    }
}

/// The values of every parameter at sample i of a ramp: v0 + i·v1 +
/// i(i + 1)/2·v2.
std::vector<float> RampValuesAt(const std::vector<std::vector<float>>& orders, int i)
{
    // The first order fixes the number of parameters, so the list must not be empty and further
    // orders need at least as many values.
    std::vector<float> values(orders[0].size());
    for (size_t p = 0; p < values.size(); ++p)
    {
        double value = orders[0][p];
        if (orders.size() > 1)
            value += i * static_cast<double>(orders[1][p]);
        // The second increment is added to the first before that moves the value, so it has
        // counted i(i + 1)/2 times by sample i. For {5000, -10, 0.05} at i = 2 this gives 5000 -
        // 20 + 3 · 0.05 = 4980.15. Working in double from the start value avoids piling up float
        // errors.
        if (orders.size() > 2)
            value += 0.5 * i * (i + 1) * static_cast<double>(orders[2][p]);
        values[p] = static_cast<float>(value);
    }
    return values;
}

/// A block with a ramp filters sample i as a filter set to the ramp's values
/// at sample i would, and ends with the coefficients of the values reached
/// after its last sample.
TEST(SecondOrderFiltersTests, RampsMoveTheCoefficientsSampleBySample)
{
    struct SCase
    {
        SFilterSetting filter;
        std::vector<std::vector<float>> orders;
        int samples;
    };
    // The high shelf runs for 8 samples because it rises 1 dB a sample and ends at 8 dB; 256
    // samples would take it far past the 40 dB maximum. The peak row moves all three parameters
    // and its gain changes sign, from 6 to 6 - 0.03 · 256 = -1.68 dB.
    const SCase cases[] = {
        {HighPass, {{500.0f}, {10.0f}}, 256},
        {LowPass, {{5000.0f}, {-10.0f}, {0.05f}}, 256},
        {HighShelf, {{1000.0f, 0.0f}, {0.0f, 1.0f}}, 8},
        {LowShelf, {{200.0f, -6.0f}, {5.0f, 0.05f}}, 256},
        {Peak, {{1000.0f, 1.0f, 6.0f}, {8.0f, -0.002f, -0.03f}, {0.01f, 0.0f, 0.0f}}, 256},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.filter.what);
        const auto ramped = MakeFilter(c.filter);
        // One filter serves all the single-sample blocks, so its history carries over from sample
        // to sample as it does inside the ramped block.
        const auto stepped = MakeFilter(c.filter);
        std::vector<float> input(static_cast<size_t>(c.samples));
        for (int i = 0; i < c.samples; ++i)
            input[static_cast<size_t>(i)] = 0.5f * std::sin(0.05f * i) + 0.25f * std::sin(0.9f * i);

        CDynamicParamsVariations variations(static_cast<int>(c.orders.size()), static_cast<int>(c.orders[0].size()));
        for (size_t k = 0; k < c.orders.size(); ++k)
            for (size_t p = 0; p < c.orders[k].size(); ++p)
                variations.GetVariations()[static_cast<int>(k)].SetValue(static_cast<int>(p), c.orders[k][p]);
        // The whole ramp goes in as a single block; its first order replaces the settings that
        // MakeFilter applied.
        const std::vector<float> output = ProcessMono(*ramped, input, &variations);

        for (int i = 0; i < c.samples; ++i)
        {
            const std::vector<float> values = RampValuesAt(c.orders, i);
            CDynamicParamsVariations constant(1, static_cast<int>(values.size()));
            for (size_t p = 0; p < values.size(); ++p)
                constant.GetVariations()[0].SetValue(static_cast<int>(p), values[p]);
            const float expected = ProcessMono(*stepped, {input[static_cast<size_t>(i)]}, &constant)[0];
            // Stops at the first difference, since the recursion would carry it into the samples
            // after it.
            ASSERT_NEAR(expected, output[static_cast<size_t>(i)], 2e-4f) << "sample " << i;
        }

        // Index c.samples is one past the last sample, the values at which the next block would
        // start: the high pass row reaches 500 + 10 · 256 = 3060 Hz.
        const auto reached = MakeFilter({"", c.filter.make, RampValuesAt(c.orders, c.samples)});
        for (float frequency : {50.0f, 1000.0f, 12000.0f})
            EXPECT_NEAR(EvaluateCurve(*reached, GainDbCurve, frequency),
                        EvaluateCurve(*ramped, GainDbCurve, frequency), 2e-3f)
                << frequency << " Hz after the block";
    }
}

TEST(SecondOrderFiltersTests, AShelfRampMultipliesItsRootFactorEverySample)
{
    // 1 dB a sample for four samples ends at +4 dB: s = 10^(4/80), so the
    // shelf's far end reaches 20·log10(s⁴) = 4 dB.
    const auto shelf = MakeFilter(HighShelf);
    const CDynamicParamsVariations ramp = Tests::MakeVariations({{1000.0f, 0.0f}, {0.0f, 1.0f}});
    // Silence will do, because the ramp moves the coefficients whatever the input is. The ramp's
    // start value of 0 dB also replaces the +6 dB of the setting.
    ProcessMono(*shelf, {0.0f, 0.0f, 0.0f, 0.0f}, &ramp);
    EXPECT_NEAR(4.0f, EvaluateCurve(*shelf, GainDbCurve, 24000.0f), 1e-4f);
}

// Source and target start with different sample rates, parameters and sample histories, so
// anything the assignment left behind in the target would show in the curves or in the audio.
TEST(SecondOrderFiltersTests, AnAssignedPeakFilterBehavesAsItsSource)
{
    CPeakFilter source;
    CPeakFilter target;
    bool reset = true;
    source.Init(48000.0, reset);
    target.Init(44100.0, reset);
    Tests::SetParams(source, {2500.0f, 0.5f, -9.0f});
    Tests::SetParams(target, {300.0f, 2.0f, 12.0f});
    ProcessMono(source, {1.0f, 0.5f, -0.25f});
    ProcessMono(target, {-1.0f, 0.0f, 0.75f});
    source.UpdateOutputs();
    target.UpdateOutputs();
    // Cleared so that a dirty flag seen after the assignment must come from the assignment.
    for (int curve = 0; curve < 3; ++curve)
        target.GetOutputCurvesDirty().Get(curve).ClearDirty();

    target = source;
    for (int curve = 0; curve < 3; ++curve)
    {
        EXPECT_TRUE(target.GetOutputCurvesDirty().Get(curve).IsDirty()) << "curve " << curve;
        for (float frequency : {100.0f, 2500.0f, 20000.0f})
            EXPECT_EQ(source.GetOutputCurvesValues().GetValue(curve).Evaluate(frequency),
                      target.GetOutputCurvesValues().GetValue(curve).Evaluate(frequency));
    }
    // Equal values are not enough: the target needs curve objects of its own, or a later change of
    // one filter would show up in the other.
    EXPECT_NE(&source.GetOutputCurvesValues().GetValue(1), &target.GetOutputCurvesValues().GetValue(1));
    const std::vector<float> next = {0.3f, -0.7f, 0.1f, 0.0f, 0.9f};
    // Compared exactly. The two filters had processed different samples, so this holds only if the
    // delayed samples came over with the coefficients.
    EXPECT_EQ(ProcessMono(source, next), ProcessMono(target, next));
    const CDynamicParamsVariations ramp = Tests::MakeVariations({{2500.0f, 0.5f, -9.0f}, {10.0f, 0.01f, 0.1f}});
    EXPECT_EQ(ProcessMono(source, next, &ramp), ProcessMono(target, next, &ramp));
}

} // namespace
} // namespace Orvex::Audio::DSP::Filters
