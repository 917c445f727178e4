/*
 * Tests the mid/side equaliser as a whole: its descriptions and preset, its sound, its clones and
 * its behaviour on the audio path. The sound tests build a stereo signal, often from a chosen mid
 * and side, run it through a prepared product and compare the result with the input, with the
 * product's own response curves or with a twin instance. FromMidSide and ToMidSide are the tests'
 * own conversion, so that the product's conversion is checked against separate arithmetic. The
 * last two tests run blocks inside scopes that watch for allocations and, in one of them, locks.
 */
#include "PluginsFilters/ZuroravoQuillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/QuillonTables.h"
#include "PluginsFilters/Spectrum.h"
#include "PluginsFilters/StereoBlocks.h"
#include "Support/AllocationCounter.h"
#include "Support/DSP/DynamicsHarness.h"
#include "Support/DSP/StreamBuffers.h"
#include "Support/LockCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;
using Tests::SStereo;

// These are the channel numbers that ChannelParam takes. Code below gets the other channel as 1 -
// channel, so they have to stay 0 and 1.
constexpr int Mid = 0;
constexpr int Side = 1;

/// Input index of mono parameter `param` of the mid or side channel.
constexpr int At(int channel, int param)
{
    return CZuroravoQuillon::ChannelParam(channel, param);
}

TEST(ZuroravoQuillon, DescriptionsAreCenterThenTheStereoTablesUnderMidAndSideTags)
{
    const CZuroravoQuillon product;
    std::vector<Tests::SParamRow> inputs = {Tests::CenterRow()};
    // Pre marks where the tagged rows begin: parameters before it, such as "Limiter" and "Clip
    // Reset", have bare names. Outputs and curves pass 0, so their tagging starts at the first
    // row.
    for (const Tests::SParamRow& row : Tests::TwoChannelRows(Tests::MonoParamRows(), Pre, " (M)", " (S)"))
        inputs.push_back(row);
    Tests::ExpectDescriptions(product.GetInputParamsInfo(), inputs, "input");
    Tests::ExpectDescriptions(product.GetOutputParamsInfo(),
                              Tests::TwoChannelRows(Tests::MonoOutputRows(), 0, " (M)", " (S)"), "output");
    Tests::ExpectCurves(product.GetOutputCurvesInfo(),
                        Tests::TwoChannelRows(Tests::MonoCurveNames(), 0, " (M)", " (S)"));
    EXPECT_EQ(product.GetOutputStringsInfo().GetCount(), 0);
    EXPECT_EQ(product.GetOutputSurfacesInfo().GetCount(), 0);
    // "Center" plus 65 others. An odd 65 cannot be two full lists of equal length, since the
    // channels share the untagged parameters.
    EXPECT_EQ(CZuroravoQuillon::ParamCount, 66);
    EXPECT_EQ(product.GetOutputCurvesValues().GetCount(), 18);
    EXPECT_EQ(product.GetOutputParamsValues().GetCount(), 6);

    const auto& params = product.GetInputParamsInfo();
    EXPECT_STREQ(params.Get(CZuroravoQuillon::CenterParam).GetName(), "Center");
    EXPECT_STREQ(params.Get(At(Mid, Limiter)).GetName(), "Limiter");
    EXPECT_STREQ(params.Get(At(Side, ClipReset)).GetName(), "Clip Reset");
    EXPECT_STREQ(params.Get(At(Mid, Pre)).GetName(), "Pre (M)");
    EXPECT_STREQ(params.Get(At(Side, Pre)).GetName(), "Pre (S)");
    // Bands are counted from 0 in the code and from 1 in the names, so band 4 is "Gain 5".
    EXPECT_STREQ(params.Get(At(Side, BandParam(4, BandGain))).GetName(), "Gain 5 (S)");
    EXPECT_STREQ(params.Get(At(Side, Post)).GetName(), "Post (S)");
}

TEST(ZuroravoQuillon, ProductPinsAndTheFlatPresetOfItsOwn)
{
    const CZuroravoQuillon product;
    const auto& info = product.GetProductInfo();
    EXPECT_STREQ(info.GetName(), "Zuroravo Quillon");
    EXPECT_STREQ(info.GetVersion(), "1");
    EXPECT_STREQ(info.GetComment(), "Mid/Side Parametric Equalizer");
    EXPECT_STRNE(info.GetCopyright(), "");
    EXPECT_EQ(product.GetProcessInfo().GetInputsInfo().GetCount(), 2);
    EXPECT_EQ(product.GetProcessInfo().GetOutputsInfo().GetCount(), 2);
    EXPECT_EQ(product.GetLatency(), 0);

    const auto& presets = product.GetLegacyPresets();
    ASSERT_EQ(presets.GetCount(), 1);
    EXPECT_EQ(presets.GetFixedCount(), 1);
    EXPECT_STREQ(presets.Get(0).GetName(), "Flat");
    EXPECT_STREQ(presets.Get(0).GetComment(), "");
    const auto& values = presets.Get(0).GetValues();
    const std::vector<float> defaults = Tests::DefaultsWith(product);
    ASSERT_EQ(values.GetCount(), CZuroravoQuillon::ParamCount);
    // The preset has to match the defaults exactly, parameter by parameter, so a changed default
    // must reach the preset as well.
    for (int i = 0; i < values.GetCount(); ++i)
        EXPECT_EQ(values.GetValue(i), defaults[static_cast<size_t>(i)]) << i;
    // Not the stereo equaliser's list, which has no "Center".
    EXPECT_EQ(defaults[CZuroravoQuillon::CenterParam], 0.0f);
    // "Flat" does not mean all zeros: this parameter's default is 30, and the preset has to carry
    // it.
    EXPECT_EQ(values.GetValue(At(Mid, CompDist)), 30.0f);
}

SStereo NoiseStereo(size_t count, float amplitude)
{
    // The last argument differs so that the channels get different noise. With equal channels the
    // side would be zero at centre 0 and half of the signal path would go untested.
    return {Tests::Noise(count, amplitude, 3), Tests::Noise(count, amplitude, 4)};
}

/// The channels of `signal` against `expected` from sample `first` on: the
/// largest difference.
float LargestDifference(const SStereo& signal, const SStereo& expected, size_t first)
{
    // Starting from 0 makes the result 0 when `first` is at or past the end. The loop follows the
    // length of signal.left, so the other three vectors must be at least that long.
    float largest = 0.0f;
    for (size_t n = first; n < signal.left.size(); ++n)
        largest = std::max(
            {largest, std::fabs(signal.left[n] - expected.left[n]), std::fabs(signal.right[n] - expected.right[n])});
    return largest;
}

TEST(ZuroravoQuillon, FlatPassesAudioThroughAtAnyCenterFromTheFirstSample)
{
    // The conversion to mid/side and back costs a few roundings of 32-bit
    // floats: at most about 4 ulp of full scale for |c| <= 1.
    constexpr float rounding = 5e-7f;
    constexpr double rate = 44100.0;
    const SStereo input = NoiseStereo(static_cast<size_t>(rate / 2), 0.9f);
    // The ends of the range are special cases. At -100 the factor c is -1, so a = 2 and b = 0, and
    // the mid is simply the left channel and the side the right. At 100, a = 0 and b = 2: the mid
    // is the right channel and the side the inverted left.
    for (const float center : {-100.0f, -60.0f, -3.0f, 0.0f, 25.0f, 100.0f})
    {
        CZuroravoQuillon product;
        const std::vector<float> flat = Tests::DefaultsWith(product, {{CZuroravoQuillon::CenterParam, center}});
        Tests::Prepare(product, rate, flat);
        const auto values = Orvex::Tests::MakeVariations({flat});
        const SStereo output = Tests::ProcessStereo(product, input, &values);
        // Counting from sample 0 allows no settling time, so even a short fade at the start would
        // fail. The bound is about 4 times 2^-23, or 4.8e-7.
        EXPECT_LE(LargestDifference(output, input, 0), rounding) << "centre " << center;
    }
}

/// `count` samples of the signal whose mid is `mid` and side is `side` at centre
/// factor `c`: L = (a M - b S) / (1 + c²), R = (a S + b M) / (1 + c²), with
/// a = 1 - c and b = 1 + c.
SStereo FromMidSide(const std::vector<float>& mid, const std::vector<float>& side, double c)
{
    SStereo signal{std::vector<float>(mid.size()), std::vector<float>(mid.size())};
    const double a = 1.0 - c;
    const double b = 1.0 + c;
    for (size_t n = 0; n < mid.size(); ++n)
    {
        const double m = mid[n];
        const double s = side[n];
        // This undoes ToMidSide because a² + b² = 2 (1 + c²). For c = 0.35, a = 0.65 and b = 1.35,
        // so a² + b² = 0.4225 + 1.8225 = 2.245, twice 1.1225. The divisor is at least 1, so no
        // centre makes it vanish.
        signal.left[n] = static_cast<float>((a * m - b * s) / (1.0 + c * c));
        signal.right[n] = static_cast<float>((a * s + b * m) / (1.0 + c * c));
    }
    return signal;
}

/// The mid (left) and side (right) of `signal` at centre factor `c`, in double
/// precision: M = (b R + a L) / 2, S = (a R - b L) / 2.
std::pair<std::vector<double>, std::vector<double>> ToMidSide(const SStereo& signal, double c)
{
    std::vector<double> mid(signal.left.size());
    std::vector<double> side(signal.left.size());
    const double a = 1.0 - c;
    const double b = 1.0 + c;
    for (size_t n = 0; n < mid.size(); ++n)
    {
        const double left = signal.left[n];
        const double right = signal.right[n];
        // At c = 0 this is the plain (R + L) / 2, and the side below is (R - L) / 2. Working in
        // double keeps the rounding of this step well below that of the 32-bit samples being
        // measured.
        mid[n] = (b * right + a * left) / 2.0;
        side[n] = (a * right - b * left) / 2.0;
    }
    return {mid, side};
}

TEST(ZuroravoQuillon, ABandOnOneSignalLeavesThePureOtherSignalUntouched)
{
    constexpr double rate = 44100.0;
    const size_t count = static_cast<size_t>(rate / 2);
    // The comparison starts 0.07 s in, at sample 3087 of 22050.
    const size_t settled = static_cast<size_t>(0.07 * rate);
    const std::vector<float> noise = Tests::Noise(count, 0.5f, 9);
    const std::vector<float> silence(count, 0.0f);
    const CZuroravoQuillon reference;

    struct SCase
    {
        const char* what;
        int processed;
    };
    for (const SCase& c : {SCase{"a band and the low shelf on the mid", Mid}, SCase{"the same on the side", Side}})
    {
        // Swaps 0 and 1, giving the channel that has no section switched on.
        const int untouched = 1 - c.processed;
        const std::vector<float> settings =
            Tests::DefaultsWith(reference, {{At(c.processed, BandParam(2, BandActive)), 1},
                                            {At(c.processed, BandParam(2, BandGain)), 12},
                                            {At(c.processed, LowActive), 1},
                                            {At(c.processed, LowGain), -9}});
        // A pure side signal (L = -R) has no mid, a pure mid signal (L = R) no side.
        const SStereo other =
            untouched == Side ? FromMidSide(silence, noise, 0.0) : FromMidSide(noise, silence, 0.0);
        // The same noise placed on the processed channel, as the counterpart to `other`.
        const SStereo same = untouched == Side ? FromMidSide(noise, silence, 0.0) : FromMidSide(silence, noise, 0.0);

        CZuroravoQuillon product;
        Tests::Prepare(product, rate, settings);
        // The difference can be exactly zero: at centre 0 a pure side signal is L = -s, R = s, so
        // the mid is a true 0, the shaped channel has nothing to work on, and the way back adds no
        // rounding.
        EXPECT_EQ(LargestDifference(Tests::ProcessStereo(product, other), other, settled), 0.0f) << c.what;

        // A new instance, so that no filter state from the first signal enters the second
        // measurement.
        CZuroravoQuillon shaped;
        Tests::Prepare(shaped, rate, settings);
        // The counter-check: without it, an equaliser that ignored its settings would pass the
        // test above.
        EXPECT_GT(LargestDifference(Tests::ProcessStereo(shaped, same), same, settled), 0.1f) << c.what;
    }
}

/// A response check: the settings (centre included) and the frequencies at
/// which a sine is measured.
struct SMidSideResponseCase
{
    const char* what;
    std::vector<float> settings;
};

std::vector<SMidSideResponseCase> MidSideResponseCases()
{
    const CZuroravoQuillon reference;
    // Collects the four settings that switch one band on, as a group that can be handed to `with`.
    // `number` counts from 0.
    const auto band = [](int channel, int number, float frequency, float width, float gain) {
        return std::vector<std::pair<int, float>>{{At(channel, BandParam(number, BandActive)), 1.0f},
                                                  {At(channel, BandParam(number, BandFreq)), frequency},
                                                  {At(channel, BandParam(number, BandWidth)), width},
                                                  {At(channel, BandParam(number, BandGain)), gain}};
    };
    // Starts from the defaults at the given centre and then writes the groups in order, so a later
    // group would win if two named the same parameter. It captures `reference` by reference and is
    // used only while that is alive.
    const auto with = [&reference](float center, std::vector<std::vector<std::pair<int, float>>> groups) {
        std::vector<float> settings = Tests::DefaultsWith(reference, {{CZuroravoQuillon::CenterParam, center}});
        for (const auto& group : groups)
            for (const auto& [param, value] : group)
                settings[static_cast<size_t>(param)] = value;
        return settings;
    };
    const std::vector<std::pair<int, float>> midShelves = {{At(Mid, LowActive), 1},   {At(Mid, LowFreq), 250},
                                                           {At(Mid, LowGain), 8},     {At(Mid, HighActive), 1},
                                                           {At(Mid, HighFreq), 4000}, {At(Mid, HighGain), -6}};
    // LowCut and HighCut turn the two outer sections from shelves into cuts, so no gain is set for
    // them here.
    const std::vector<std::pair<int, float>> sideCuts = {{At(Side, LowActive), 1}, {At(Side, LowCut), 1},
                                                         {At(Side, LowFreq), 150}, {At(Side, HighActive), 1},
                                                         {At(Side, HighCut), 1},   {At(Side, HighFreq), 6000}};
    const std::vector<std::pair<int, float>> gains = {{At(Mid, Pre), 4}, {At(Mid, Post), -10}, {At(Side, Pre), -3}};
    const std::vector<std::pair<int, float>> oversampled = {{At(Mid, Oversample), 1}};
    return {
        {"mid shelves, side peaks",
         with(0.0f, {midShelves, band(Side, 0, 100, 1, 9), band(Side, 2, 1000, 0.5f, -12)})},
        {"side cuts and mid peaks off the centre",
         with(35.0f, {sideCuts, band(Mid, 3, 2000, 1.5f, 6), band(Mid, 4, 5000, 2, 5), gains})},
        {"every section on both, right-leaning centre",
         with(-60.0f, {midShelves, sideCuts, band(Mid, 1, 300, 1, -4), band(Side, 1, 700, 0.7f, 7),
                       band(Mid, 4, 9000, 1, 6), band(Side, 3, 3000, 3, -5)})},
        {"the same oversampled at a full centre",
         with(100.0f, {midShelves, sideCuts, band(Mid, 1, 300, 1, -4), band(Side, 1, 700, 0.7f, 7), oversampled})},
    };
}

TEST(ZuroravoQuillon, SinesOnMidAndSideComeOutWithTheGainsTheirCurvesGive)
{
    // A sine on the mid and a cosine of the same frequency on the side at
    // once, measured after the filters settled, each on whole
    // periods of the analysis window.
    constexpr double rate = 48000.0;
    constexpr int settle = 24000;
    // At 48000 Hz this window lasts 0.1 s, so a multiple of 10 Hz fits it in whole periods: 60 Hz
    // gives 6 and 18000 Hz gives 1800. A new frequency in the list below must keep to that, or the
    // tone measurement picks up an error from the cut period.
    constexpr int analysis = 4800;
    // The two amplitudes differ on purpose of the check: with mid and side swapped, the levels
    // would be off by 20 log10(0.7), about 3.1 dB, even under equal gains.
    constexpr double midAmplitude = 0.1;
    constexpr double sideAmplitude = 0.07;
    // 0.01 dB is a deviation of about 0.12 % in amplitude.
    constexpr double toleranceDb = 0.01;
    const int responseDb = ResponseDbCurve;
    // The side's curves follow the mid's CurveCount, so the same curve lies one full set further
    // on.
    const int sideResponseDb = CurveCount + ResponseDbCurve;
    for (const SMidSideResponseCase& testCase : MidSideResponseCases())
    {
        // The parameter runs from -100 to 100 and the factor from -1 to 1: a setting of -60 gives
        // c = -0.6.
        const double c = 0.01 * static_cast<double>(testCase.settings[CZuroravoQuillon::CenterParam]);
        for (const double frequency : {60.0, 250.0, 1000.0, 3000.0, 7000.0, 12000.0, 18000.0})
        {
            CZuroravoQuillon product;
            Tests::Prepare(product, rate, testCase.settings);
            const std::vector<float> mid = Tests::Sine(settle + analysis, frequency, rate, midAmplitude);
            // A quarter period later: the cosine.
            const int quarter = static_cast<int>(std::lround(rate / frequency / 4.0));
            // The shift is a whole number of samples: 200 at 60 Hz, 12 at 1000 Hz. At 7000 Hz the
            // exact 1.71 becomes 2, so the phase is 105 degrees instead of 90; the levels compared
            // below do not depend on it.
            const std::vector<float> side = Tests::Sine(settle + analysis, frequency, rate, sideAmplitude, quarter);
            // Both conversions use the centre the product is set to, so they cancel against its
            // own and leave just what was done to the mid and to the side.
            const auto [outMid, outSide] = ToMidSide(Tests::ProcessStereo(product, FromMidSide(mid, side, c)), c);
            // The curves are read after this call, so that they belong to the settings just
            // played.
            product.UpdateOutputs();

            const auto& curves = product.GetOutputCurvesValues();
            const float x = static_cast<float>(frequency);
            const double w = 2.0 * Tests::Pi * frequency / rate;
            const std::string where = std::string(testCase.what) + " at " + std::to_string(frequency) + " Hz";
            EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(outMid, settle, analysis, w) / midAmplitude),
                        curves.GetValue(responseDb).Evaluate(x), toleranceDb)
                << "mid, " << where;
            EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(outSide, settle, analysis, w) / sideAmplitude),
                        curves.GetValue(sideResponseDb).Evaluate(x), toleranceDb)
                << "side, " << where;
        }
    }
}

TEST(ZuroravoQuillon, ACloneHasItsOwnEqualisersAndPresetsAndOutlivesItsSource)
{
    constexpr double rate = 44100.0;
    const CZuroravoQuillon reference;
    const std::vector<float> settings = Tests::DefaultsWith(reference, {{CZuroravoQuillon::CenterParam, 40},
                                                                        {At(Mid, LowActive), 1},
                                                                        {At(Mid, LowGain), 6},
                                                                        {At(Side, BandParam(1, BandActive)), 1},
                                                                        {At(Side, BandParam(1, BandGain)), -7},
                                                                        {At(Mid, NonLinear), 30}});
    const SStereo input = NoiseStereo(22050, 0.8f);
    auto source = std::make_unique<CZuroravoQuillon>();
    CZuroravoQuillon twin;
    // The twin goes through the same preparation and the same input as the source, so it has the
    // history that the clone should have taken over.
    for (CZuroravoQuillon* filter : {source.get(), &twin})
    {
        Tests::Prepare(*filter, rate, settings);
        Tests::ProcessStereo(*filter, input);
    }
    std::unique_ptr<Orvex::Audio::DSP::IFilter> clone(source->Clone());
    EXPECT_NE(&clone->GetLegacyPresets(), &source->GetLegacyPresets());
    // Destroying the source before the clone is used means that anything the clone still shared
    // with it would be gone by the time it processes audio.
    source.reset();

    // A copy of the lift starts its centre from 0 until it is given values.
    const Orvex::Audio::DSP::CParamsValues values(static_cast<int>(settings.size()), settings.data());
    clone->SetInputParams(values);
    twin.SetInputParams(values);
    // Compared from the first sample, where a difference in the filter memory carried over would
    // show.
    EXPECT_LE(LargestDifference(Tests::ProcessStereo(*clone, input), Tests::ProcessStereo(twin, input), 0), 1e-6f);
    ASSERT_EQ(clone->GetLegacyPresets().GetCount(), 1);
    EXPECT_EQ(clone->GetLegacyPresets().Get(0).GetValues().GetCount(), CZuroravoQuillon::ParamCount);
}

/// Ramps of every continuous parameter, "Center" included, by a millionth of
/// its range per sample (and a thousandth of that as a second order), from
/// `settings`.
Orvex::Audio::DSP::CDynamicParamsVariations Ramp(const Orvex::Audio::DSP::IFilter& filter,
                                                 const std::vector<float>& settings, int orders)
{
    const auto& params = filter.GetInputParamsInfo();
    std::vector<float> increments(settings.size(), 0.0f);
    // Parameters that are not continuous keep an increment of 0, so switches hold still during the
    // ramp. For "Center", with a range of 200, the step is 0.0002 per sample, about 0.1 over a
    // block of 512.
    for (int i = 0; i < params.GetCount(); ++i)
        if (params.Get(i).GetType() == Tests::Continuous)
            increments[static_cast<size_t>(i)] = 1e-6f * (params.Get(i).GetMax() - params.Get(i).GetMin());
    std::vector<float> bends(increments);
    for (float& bend : bends)
        bend *= 1e-3f;
    // `orders` counts the starting values too: 2 is a linear ramp, and 3 adds the bends.
    return orders == 2 ? Orvex::Tests::MakeVariations({settings, increments})
                       : Orvex::Tests::MakeVariations({settings, increments, bends});
}

/// Right after `Init` the first blocks that switch sections, the limiter and
/// the oversampling, up to the longest block prepared for, allocate nothing:
/// every crossfade and the doubled chain find their buffers made.
TEST(ZuroravoQuillon, AfterInitTheFirstSwitchesOfLongBlocksAllocateNothing)
{
    const CZuroravoQuillon reference;
    std::vector<float> settled = Tests::DefaultsWith(reference, {{CZuroravoQuillon::CenterParam, 30}});
    for (const int channel : {Mid, Side})
        for (int band = 0; band < BandCount; ++band)
            settled[static_cast<size_t>(At(channel, BandParam(band, BandActive)))] = 1.0f;
    // Changes sections on both channels together with the limiter, the oversampling and the
    // non-linearity, so that one block has to start all the changes at once.
    std::vector<float> switched = settled;
    switched[static_cast<size_t>(At(Mid, Limiter))] = 1.0f;
    switched[static_cast<size_t>(At(Mid, Oversample))] = 1.0f;
    switched[static_cast<size_t>(At(Mid, NonLinear))] = 40.0f;
    for (const int channel : {Mid, Side})
    {
        switched[static_cast<size_t>(At(channel, LowActive))] = 1.0f;
        switched[static_cast<size_t>(At(channel, LowCut))] = 1.0f;
        switched[static_cast<size_t>(At(channel, BandParam(1, BandActive)))] = 0.0f;
    }
    // Differs from `switched` in band 1 alone, which fades in again on both channels while the
    // other switches stay as they are.
    std::vector<float> switchedBack = switched;
    for (const int channel : {Mid, Side})
        switchedBack[static_cast<size_t>(At(channel, BandParam(1, BandActive)))] = 1.0f;
    const auto first = Orvex::Tests::MakeVariations({settled});
    const auto second = Orvex::Tests::MakeVariations({switched});
    const auto third = Orvex::Tests::MakeVariations({switchedBack});
    constexpr int longest = Orvex::Audio::DSP::PreparedBlockLength;
    Orvex::Tests::CStreamBuffers in(2, longest, 0.3f);
    Orvex::Tests::CStreamBuffers out(2, longest);
    CZuroravoQuillon product;
    Tests::Prepare(product, 48000.0, settled);
    Orvex::Audio::DSP::CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    // Declared after the buffers, the variations and the prepared product, whose own allocations
    // are allowed. Unlike the next test, this one plays no warm-up block first.
    const Orvex::Tests::CNoAllocationScope noAllocation("the first long blocks");
    // The first block repeats the prepared settings, so the switching begins in the second. The
    // stream buffers hold `longest` samples, and no length here may exceed that.
    const std::pair<const Orvex::Audio::DSP::IParamsVariations*, int> blocks[] = {
        {&first, 4096}, {&second, longest}, {&second, longest}, {&third, longest}, {&third, 100}};
    for (const auto& [variations, length] : blocks)
    {
        context.variations = variations;
        context.sampleCount = length;
        product.Process(context);
    }
}

TEST(ZuroravoQuillon, TheAudioPathAllocatesNothingAndNeverLocksOnSteadyAndRampingBlocks)
{
    constexpr int block = 512;
    const CZuroravoQuillon reference;
    for (const float oversample : {0.0f, 1.0f})
    {
        std::vector<float> settings = Tests::DefaultsWith(reference, {{CZuroravoQuillon::CenterParam, 20},
                                                                      {At(Mid, Limiter), 1},
                                                                      {At(Mid, Oversample), oversample},
                                                                      {At(Mid, NonLinear), 50}});
        for (const int channel : {Mid, Side})
        {
            for (const int param : {LowActive, HighActive})
                settings[static_cast<size_t>(At(channel, param))] = 1.0f;
            for (int band = 0; band < BandCount; ++band)
            {
                settings[static_cast<size_t>(At(channel, BandParam(band, BandActive)))] = 1.0f;
                settings[static_cast<size_t>(At(channel, BandParam(band, BandGain)))] = 3.0f;
            }
        }
        CZuroravoQuillon product;
        Tests::Prepare(product, 44100.0, settings);
        const auto steady = Orvex::Tests::MakeVariations({settings});
        const auto ramp = Ramp(product, settings, 2);
        const auto bend = Ramp(product, settings, 3);
        Orvex::Tests::CStreamBuffers in(2, block, 0.3f);
        Orvex::Tests::CStreamBuffers out(2, block);
        Orvex::Audio::DSP::CProcessContext context;
        context.inputs = &in.Streams();
        context.outputs = &out.Streams();
        context.sampleCount = block;
        // Covers the kinds of block in turn: a linear ramp, a bent one, constant values and no
        // variations at all. Both ramps start from `settings`, so the closing ramp also begins
        // after a block without variations.
        const Orvex::Audio::DSP::IParamsVariations* const blocks[] = {&ramp, &bend, &steady, nullptr, &ramp};
        const auto play = [&]() {
            for (const Orvex::Audio::DSP::IParamsVariations* variations : blocks)
            {
                context.variations = variations;
                product.Process(context);
                product.UpdateOutputs();
            }
            // Silence has its own entry point, so it is played with constant and with ramping
            // values too.
            context.variations = &steady;
            product.ProcessSilence(context);
            context.variations = &ramp;
            product.ProcessSilence(context);
        };
        // Once to let the buffers grow to this block at both rates.
        play();
        // Built before the scopes begin, because a string of this length may itself allocate.
        const std::string what = oversample != 0.0f ? "the oversampled product" : "the product";
        const Orvex::Tests::CNoLockScope noLock(what);
        // Both scopes are declared after the product and the buffers, so they end first and the
        // memory freed at the end of the loop body falls outside them.
        const Orvex::Tests::CNoAllocationScope noAllocation(what);
        play();
    }
}

} // namespace
} // namespace PluginsFilters
