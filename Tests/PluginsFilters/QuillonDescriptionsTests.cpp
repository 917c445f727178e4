/*
 * Checks what a default-constructed equaliser reports about itself, with no Init call and no audio
 * processed. Parameters, outputs and curves are compared with the expected rows kept in Tests, and
 * a few literals pin single entries independently of those tables. The last test also clones the
 * equaliser, to compare presets across two instances and to check how long each list lives.
 */
#include "PluginsFilters/Quillon.h"

#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/QuillonTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace PluginsFilters {
namespace {

TEST(QuillonDescriptions, InputParametersFollowTheTable)
{
    const CQuillon quillon;
    const auto& params = quillon.GetInputParamsInfo();
    ASSERT_EQ(params.GetCount(), QuillonParams::Count);
    Tests::ExpectDescriptions(params, Tests::MonoParamRows(), "input");

    // Band indices count from zero while the displayed names count from one, so band 2 reads "Freq
    // 3".
    EXPECT_STREQ(params.Get(QuillonParams::BandParam(2, QuillonParams::BandFreq)).GetName(), "Freq 3");
    EXPECT_STREQ(params.Get(QuillonParams::Post).GetName(), "Post");
}

TEST(QuillonDescriptions, OutputsAndCurvesFollowTheirTables)
{
    const CQuillon quillon;
    Tests::ExpectDescriptions(quillon.GetOutputParamsInfo(), Tests::MonoOutputRows(), "output");
    Tests::ExpectCurves(quillon.GetOutputCurvesInfo(), Tests::MonoCurveNames());
    EXPECT_EQ(quillon.GetOutputCurvesValues().GetCount(), quillon.GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(quillon.GetOutputStringsInfo().GetCount(), 0);
    EXPECT_EQ(quillon.GetOutputSurfacesInfo().GetCount(), 0);
}

TEST(QuillonDescriptions, ProductAndPins)
{
    const CQuillon quillon;
    const auto& product = quillon.GetProductInfo();
    EXPECT_STREQ(product.GetName(), "Quillon");
    EXPECT_STREQ(product.GetVersion(), "3.0");
    EXPECT_STREQ(product.GetComment(), "Parametric Equalizer");
    // The conversion to std::string makes this compare text; two char pointers would be compared
    // by address.
    EXPECT_NE(std::string(product.GetCopyright()), "");
    EXPECT_EQ(quillon.GetProcessInfo().GetInputsInfo().GetCount(), 1);
    EXPECT_EQ(quillon.GetProcessInfo().GetOutputsInfo().GetCount(), 1);
    EXPECT_EQ(quillon.GetLatency(), 0);
}

TEST(QuillonDescriptions, FlatIsTheOnePresetAndHoldsEveryDefault)
{
    auto quillon = std::make_unique<CQuillon>();
    std::unique_ptr<Orvex::Audio::DSP::IFilter> clone(quillon->Clone());
    const auto& params = clone->GetInputParamsInfo();
    const auto& presets = quillon->GetLegacyPresets();
    ASSERT_EQ(presets.GetCount(), 1);
    EXPECT_EQ(presets.GetFixedCount(), 1);
    EXPECT_STREQ(presets.Get(0).GetName(), "Flat");
    EXPECT_STREQ(presets.Get(0).GetComment(), "");
    const auto& values = presets.Get(0).GetValues();
    // Fatal on a mismatch, because the loop uses the same index for the preset's values and the
    // clone's parameters.
    ASSERT_EQ(values.GetCount(), QuillonParams::Count);
    for (int i = 0; i < values.GetCount(); ++i)
        EXPECT_EQ(values.GetValue(i), params.Get(i).GetDefault()) << params.Get(i).GetName();

    // Each equaliser owns its list: the clone's outlives the source.
    EXPECT_NE(&clone->GetLegacyPresets(), &presets);
    // `presets` refers to the list destroyed here, so the checks below ask the clone for its own.
    quillon.reset();
    ASSERT_EQ(clone->GetLegacyPresets().GetCount(), 1);
    EXPECT_STREQ(clone->GetLegacyPresets().Get(0).GetName(), "Flat");
}

} // namespace
} // namespace PluginsFilters
