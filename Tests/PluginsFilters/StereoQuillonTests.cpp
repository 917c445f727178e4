/*
 * Checks the stereo equaliser from the outside: its descriptions, its preset, its levels and its
 * exact output. The expected descriptions are the mono tables expanded to two channels. The
 * expected audio is either a gain measured on a sine once the filter has settled, or the samples
 * that two separate mono equalisers give for the same input. ChannelParam ties these together: it
 * maps a channel and a mono parameter to an index in the stereo list, and parameters before Pre
 * share one index for both channels.
 */
#include "PluginsFilters/StereoQuillon.h"

#include "Support/DSP/DynamicsHarness.h"
#include "Support/DSP/StreamBuffers.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/QuillonTables.h"
#include "PluginsFilters/Spectrum.h"
#include "PluginsFilters/StereoBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;

// Pre is the first parameter that each channel has for itself. The five entries before it appear
// once and the other 30 of the 35 mono parameters appear twice, which gives 5 + 2 * 30 = 65.
// Outputs and curves share nothing, so their expansion starts at 0.
TEST(StereoQuillon, DescriptionsAreTheMonoTablesSharedThenLeftThenRight)
{
    const CStereoQuillon stereo;
    Tests::ExpectDescriptions(stereo.GetInputParamsInfo(),
                              Tests::TwoChannelRows(Tests::MonoParamRows(), Pre, " (L)", " (R)"), "input");
    Tests::ExpectDescriptions(stereo.GetOutputParamsInfo(),
                              Tests::TwoChannelRows(Tests::MonoOutputRows(), 0, " (L)", " (R)"), "output");
    Tests::ExpectCurves(stereo.GetOutputCurvesInfo(),
                        Tests::TwoChannelRows(Tests::MonoCurveNames(), 0, " (L)", " (R)"));
    EXPECT_EQ(stereo.GetOutputStringsInfo().GetCount(), 0);
    EXPECT_EQ(stereo.GetOutputSurfacesInfo().GetCount(), 0);
    EXPECT_EQ(CStereoQuillon::ParamCount, 65);

    // Ties ChannelParam to the order of the list. A shared parameter must give the same untagged
    // entry for both channels. The others must land in their own channel's block: Pre is entry 5
    // on the left and entry 35 on the right.
    const auto& params = stereo.GetInputParamsInfo();
    const CQuillon mono;
    for (int param = 0; param < Count; ++param)
    {
        const std::string name = mono.GetInputParamsInfo().Get(param).GetName();
        const bool shared = param < Pre;
        EXPECT_EQ(params.Get(CStereoQuillon::ChannelParam(0, param)).GetName(), shared ? name : name + " (L)");
        EXPECT_EQ(params.Get(CStereoQuillon::ChannelParam(1, param)).GetName(), shared ? name : name + " (R)");
    }
}

// The single preset must hold the declared default of every parameter, in the original and in a
// clone alike. The counts are asserted before the reads that index by them.
TEST(StereoQuillon, ProductPinsAndTheFlatPresetOfItsOwn)
{
    auto stereo = std::make_unique<CStereoQuillon>();
    const auto& product = stereo->GetProductInfo();
    EXPECT_STREQ(product.GetName(), "Stereo Quillon");
    EXPECT_STREQ(product.GetVersion(), "3.0");
    EXPECT_STREQ(product.GetComment(), "Stereo Parametric Equalizer");
    EXPECT_STRNE(product.GetCopyright(), "");
    EXPECT_EQ(stereo->GetProcessInfo().GetInputsInfo().GetCount(), 2);
    EXPECT_EQ(stereo->GetProcessInfo().GetOutputsInfo().GetCount(), 2);

    // The caller owns what Clone returns, so it goes straight into a unique_ptr.
    std::unique_ptr<Orvex::Audio::DSP::IFilter> clone(stereo->Clone());
    const std::vector<float> defaults = Tests::DefaultsWith(*clone);
    const Orvex::Audio::DSP::IFilter* const filters[] = {stereo.get(), clone.get()};
    for (const Orvex::Audio::DSP::IFilter* filter : filters)
    {
        const auto& presets = filter->GetLegacyPresets();
        ASSERT_EQ(presets.GetCount(), 1);
        EXPECT_EQ(presets.GetFixedCount(), 1);
        EXPECT_STREQ(presets.Get(0).GetName(), "Flat");
        const auto& values = presets.Get(0).GetValues();
        ASSERT_EQ(values.GetCount(), CStereoQuillon::ParamCount);
        for (int i = 0; i < values.GetCount(); ++i)
            EXPECT_EQ(values.GetValue(i), defaults[static_cast<size_t>(i)]) << i;
    }
    // The clone needs a preset list of its own. Different addresses show that the list is not
    // shared, and reading it again after the original is destroyed shows that it does not depend
    // on the original.
    EXPECT_NE(&clone->GetLegacyPresets(), &stereo->GetLegacyPresets());
    stereo.reset();
    ASSERT_EQ(clone->GetLegacyPresets().GetCount(), 1);
    EXPECT_STREQ(clone->GetLegacyPresets().Get(0).GetName(), "Flat");
}

TEST(StereoQuillon, EachChannelHasItsOwnGainsWhileTheLimiterSwitchesBoth)
{
    constexpr double rate = 44100.0;
    constexpr double frequency = 1000.0;
    // The first 4410 samples, 0.1 s, are left out of the measurement so that the start of the
    // signal does not count. The next 4410 hold exactly 100 periods of 1000 Hz at 44100 Hz, and
    // ToneAmplitude needs a whole number of periods.
    constexpr int settle = 4410;
    constexpr int analysis = 4410;
    const double w = 2.0 * Tests::Pi * frequency / rate;
    const CStereoQuillon reference;
    const auto left = [](int param) { return CStereoQuillon::ChannelParam(0, param); };
    const auto right = [](int param) { return CStereoQuillon::ChannelParam(1, param); };

    // One set of settings, the amplitude of the sine fed to both channels, and the gain expected
    // on each. In the first case the right channel gets -6 dB from Pre and -3 dB from Post, so -9
    // dB. In the second, 0.9 at +12 dB comes to about 3.58 and must pass unreduced.
    struct SCase
    {
        const char* what;
        std::vector<float> settings;
        double amplitude;
        double leftDb;
        double rightDb;
    };
    // Gains in dB; the limiter holds a +12 dB overload at full scale.
    const SCase cases[] = {
        {"pre and post per channel",
         Tests::DefaultsWith(reference, {{left(Pre), 6}, {right(Pre), -6}, {right(Post), -3}}), 0.1, 6.0, -9.0},
        {"limiter off", Tests::DefaultsWith(reference, {{left(Pre), 12}, {right(Pre), 12}}), 0.9, 12.0, 12.0},
    };
    for (const SCase& c : cases)
    {
        CStereoQuillon stereo;
        Tests::Prepare(stereo, rate, c.settings);
        const Tests::SStereo input{Tests::Sine(settle + analysis, frequency, rate, c.amplitude),
                                   Tests::Sine(settle + analysis, frequency, rate, c.amplitude)};
        const Tests::SStereo output = Tests::ProcessStereo(stereo, input);
        // Dividing by the input amplitude turns the measured level into a gain, so cases with
        // different amplitudes compare against plain dB figures.
        EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(output.left, settle, analysis, w) / c.amplitude),
                    c.leftDb, 0.01)
            << c.what;
        EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(output.right, settle, analysis, w) / c.amplitude),
                    c.rightDb, 0.01)
            << c.what;
    }

    // The one "Limiter" switch brings in both channels' limiters; each reports
    // its own compression.
    CStereoQuillon limited;
    Tests::Prepare(limited, rate, Tests::DefaultsWith(reference, {{Limiter, 1}, {left(Pre), 12}, {right(Pre), 12}}));
    // Both channels get +12 dB, a factor of about 3.98. The left reaches 3.58 and has to be
    // limited, while the right reaches only 0.398 and must keep that level even though the left is
    // being reduced.
    const Tests::SStereo loud{Tests::Sine(settle + analysis, frequency, rate, 0.9),
                              Tests::Sine(settle + analysis, frequency, rate, 0.1)};
    const Tests::SStereo output = Tests::ProcessStereo(limited, loud);
    EXPECT_LE(Tests::LargestMagnitude(output.left, settle), 1.0f);
    EXPECT_GT(Tests::LargestMagnitude(output.left, settle), 0.9f);
    EXPECT_NEAR(Tests::ToneAmplitude(output.right, settle, analysis, w), 0.4, 0.01);
    limited.UpdateOutputs();
    const auto& outputs = limited.GetOutputParamsValues();
    ASSERT_EQ(outputs.GetCount(), 2 * OutputCount);
    // The left channel's outputs come first and the right's follow at OutputCount. Bringing 3.58
    // down to full scale takes about 11 dB, hence a compression below -10. The right peak of 0.398
    // is about -8 dB.
    EXPECT_LT(outputs.GetValue(Compression), -10.0f);
    EXPECT_GT(outputs.GetValue(OutputCount + Compression), -1.0f);
    EXPECT_NEAR(outputs.GetValue(Peak), 0.0f, 0.1f);
    EXPECT_NEAR(outputs.GetValue(OutputCount + Peak), -8.0f, 0.1f);
}

/// The stereo lift runs its two equalisers side by side; each channel must
/// come out with the bits its own equaliser gives alone, fed that channel's
/// part of every block: through steady blocks, a ramp on one channel only, a
/// ramp with second increments on both, switches that crossfade one channel's
/// bands, the oversampling switch, blocks without values and blocks of 0, 1
/// and odd lengths.
TEST(StereoQuillon, ChannelsSideBySideGiveEachEqualisersOwnBits)
{
    using Orvex::Audio::DSP::CDynamicParamsVariations;
    // Limiter and NonLinear lie before Pre, so their mono indices are also their stereo ones and
    // one value serves both channels.
    std::vector<float> settings = Tests::DefaultsWith(CStereoQuillon(), {{Limiter, 1.0f}, {NonLinear, 40.0f}});
    const auto at = [](int channel, int param) {
        return static_cast<size_t>(CStereoQuillon::ChannelParam(channel, param));
    };
    for (const int param : {LowActive, HighActive})
        settings[at(0, param)] = 1.0f;
    for (int band = 0; band < BandCount; ++band)
    {
        settings[at(0, BandParam(band, BandActive))] = 1.0f;
        settings[at(0, BandParam(band, BandGain))] = band % 2 == 0 ? 6.0f : -4.0f;
    }
    // The right channel runs fewer sections than the left, and its low section as a cut, so the
    // two equalisers have different work to do in the same block.
    settings[at(1, LowActive)] = 1.0f;
    settings[at(1, LowCut)] = 1.0f;
    settings[at(1, BandParam(2, BandActive))] = 1.0f;
    settings[at(1, BandParam(2, BandGain))] = 9.0f;

    // Increments to go with the values in `settings`; a zero leaves that parameter still. The
    // entries here are all per-channel ones of the left, so the right gets no ramp from this set.
    std::vector<float> leftRamp(settings.size(), 0.0f);
    leftRamp[at(0, Pre)] = 1e-3f;
    leftRamp[at(0, BandParam(1, BandFreq))] = 0.5f;
    leftRamp[at(0, LowGain)] = -2e-3f;
    std::vector<float> bothRamp = leftRamp;
    bothRamp[at(1, BandParam(2, BandFreq))] = -0.8f;
    bothRamp[at(1, LowFreq)] = 0.05f;
    // NonLinear is shared, so this increment reaches both channels although it is written through
    // channel 0. The same holds for Oversample below.
    bothRamp[at(0, NonLinear)] = 0.01f;
    std::vector<float> bend(settings.size(), 0.0f);
    bend[at(0, BandParam(3, BandGain))] = 1e-5f;
    bend[at(1, BandParam(2, BandWidth))] = -1e-6f;
    std::vector<float> switched = settings;
    switched[at(1, BandParam(0, BandActive))] = 1.0f;
    switched[at(1, BandParam(2, BandActive))] = 0.0f;
    std::vector<float> oversampled = switched;
    oversampled[at(0, Oversample)] = 1.0f;

    const auto steady = Orvex::Tests::MakeVariations({settings});
    const auto rampLeft = Orvex::Tests::MakeVariations({settings, leftRamp});
    const auto rampBoth = Orvex::Tests::MakeVariations({settings, bothRamp, bend});
    const auto toSwitched = Orvex::Tests::MakeVariations({switched});
    const auto toOversampled = Orvex::Tests::MakeVariations({oversampled});
    // Pairs of values and block length, run in this order on filters that keep their state. The
    // late `rampBoth` entry starts from `settings` again, so it turns oversampling back off and
    // reverses the right channel's band switches within a 64-sample block.
    const std::pair<const Orvex::Audio::DSP::IParamsVariations*, int> blocks[] = {
        {&steady, 300},         {&rampLeft, 257},       {&rampBoth, 511},       {&toSwitched, 512},
        {nullptr, 1},           {&toSwitched, 0},       {nullptr, 777},         {&toSwitched, 2000},
        {&toOversampled, 4096}, {&toOversampled, 4096}, {&toOversampled, 3000}, {&rampBoth, 64},
        {nullptr, 129}};

    CStereoQuillon stereo;
    Tests::Prepare(stereo, Tests::Rate, settings);
    CQuillon channels[2];
    // Room for three orders, as in `rampBoth`: values, increments and second increments. `split`
    // sets the size to what each block has.
    CDynamicParamsVariations channelVariations(3, Count);
    for (int channel = 0; channel < 2; ++channel)
    {
        bool reset = true;
        channels[channel].Init(Tests::Rate, reset);
    }
    // Writes one channel's part of a joined set into `channelVariations`, in the mono parameter
    // order. Each call overwrites the last, so the result must be used before splitting for the
    // other channel.
    const auto split = [&](const Orvex::Audio::DSP::IParamsVariations& joined, int channel) {
        auto& orders = channelVariations.GetVariations();
        orders.SetSize(joined.GetCount(), false);
        for (int k = 0; k < joined.GetCount(); ++k)
            for (int param = 0; param < Count; ++param)
                orders[k].SetValue(param,
                                   joined.GetVariation(k).GetValue(CStereoQuillon::ChannelParam(channel, param)));
        // Trimming has to follow the copy, since a channel can end up with an order of nothing but
        // zeros when the joined set had values there. The right channel's part of `rampLeft` is
        // such a case.
        Orvex::Audio::DSP::TrimParamsVariations(channelVariations);
    };
    for (int channel = 0; channel < 2; ++channel)
    {
        split(steady, channel);
        channels[channel].SetInputParams(channelVariations.GetVariation(0));
    }

    // Position of the block's first sample in the whole run. It keeps the sines continuous across
    // blocks of different length.
    int next = 0;
    for (const auto& [variations, length] : blocks)
    {
        Orvex::Tests::CStreamBuffers in(2, length);
        Orvex::Tests::CStreamBuffers out(2, length);
        for (int i = 0; i < length; ++i)
        {
            const double t = next + i;
            in.At(0, i) = static_cast<float>(0.7 * std::sin(0.013 * t) + 0.2 * std::sin(0.9 * t));
            in.At(1, i) = static_cast<float>(0.5 * std::sin(0.047 * t + 1.0) - 0.3 * std::sin(0.31 * t));
        }
        Orvex::Audio::DSP::CProcessContext context;
        context.inputs = &in.Streams();
        context.outputs = &out.Streams();
        context.sampleCount = length;
        context.variations = variations;
        stereo.Process(context);
        for (int channel = 0; channel < 2; ++channel)
        {
            Orvex::Tests::CStreamBuffers monoIn(1, length);
            Orvex::Tests::CStreamBuffers monoOut(1, length);
            for (int i = 0; i < length; ++i)
                monoIn.At(0, i) = in.At(channel, i);
            Orvex::Audio::DSP::CProcessContext mono = context;
            mono.inputs = &monoIn.Streams();
            mono.outputs = &monoOut.Streams();
            // Without values the stereo filter gets a null pointer and the mono one an empty set,
            // and both must leave the settings as they are. The size is set to 0 because the
            // container still holds what an earlier split wrote.
            if (variations != nullptr)
                split(*variations, channel);
            else
                channelVariations.GetVariations().SetSize(0, false);
            mono.variations = &channelVariations;
            channels[channel].Process(mono);
            // Compares for equality, with no tolerance, and stops at the first difference, as the
            // filters' state would carry it into later samples. The block of length 0 compares
            // nothing itself; the blocks after it show whether it disturbed the state.
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(monoOut.At(0, i), out.At(channel, i)) << "channel " << channel << ", sample " << next + i;
        }
        next += length;
    }
}

} // namespace
} // namespace PluginsFilters
