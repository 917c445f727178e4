#include "PluginsFilters/StereoQuillon.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/QuillonTables.h"
#include "PluginsFilters/Spectrum.h"
#include "PluginsFilters/StereoBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;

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
    EXPECT_NE(&clone->GetLegacyPresets(), &stereo->GetLegacyPresets());
    stereo.reset();
    ASSERT_EQ(clone->GetLegacyPresets().GetCount(), 1);
    EXPECT_STREQ(clone->GetLegacyPresets().Get(0).GetName(), "Flat");
}

TEST(StereoQuillon, EachChannelHasItsOwnGainsWhileTheLimiterSwitchesBoth)
{
    constexpr double rate = 44100.0;
    constexpr double frequency = 1000.0;
    constexpr int settle = 4410;
    constexpr int analysis = 4410;
    const double w = 2.0 * Tests::Pi * frequency / rate;
    const CStereoQuillon reference;
    const auto left = [](int param) { return CStereoQuillon::ChannelParam(0, param); };
    const auto right = [](int param) { return CStereoQuillon::ChannelParam(1, param); };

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
        EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(output.left, settle, analysis, w) / c.amplitude), c.leftDb,
                    0.01)
            << c.what;
        EXPECT_NEAR(Tests::ToDecibels(Tests::ToneAmplitude(output.right, settle, analysis, w) / c.amplitude),
                    c.rightDb, 0.01)
            << c.what;
    }

    // The one "Limiter" switch brings in both channels' limiters; each reports
    // its own compression.
    CStereoQuillon limited;
    Tests::Prepare(limited, rate, Tests::DefaultsWith(reference, {{Limiter, 1}, {left(Pre), 12}, {right(Pre), 12}}));
    const Tests::SStereo loud{Tests::Sine(settle + analysis, frequency, rate, 0.9),
                              Tests::Sine(settle + analysis, frequency, rate, 0.1)};
    const Tests::SStereo output = Tests::ProcessStereo(limited, loud);
    EXPECT_LE(Tests::LargestMagnitude(output.left, settle), 1.0f);
    EXPECT_GT(Tests::LargestMagnitude(output.left, settle), 0.9f);
    EXPECT_NEAR(Tests::ToneAmplitude(output.right, settle, analysis, w), 0.4, 0.01);
    limited.UpdateOutputs();
    const auto& outputs = limited.GetOutputParamsValues();
    ASSERT_EQ(outputs.GetCount(), 2 * OutputCount);
    EXPECT_LT(outputs.GetValue(Compression), -10.0f);
    EXPECT_GT(outputs.GetValue(OutputCount + Compression), -1.0f);
    EXPECT_NEAR(outputs.GetValue(Peak), 0.0f, 0.1f);
    EXPECT_NEAR(outputs.GetValue(OutputCount + Peak), -8.0f, 0.1f);
}

} // namespace
} // namespace PluginsFilters
