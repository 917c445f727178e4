#include "PluginsFilters/Quillon.h"

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "PluginsFilters/QuillonParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PluginsFilters {
namespace {

using Orvex::DataModel::Objects::IConstParamInfo;

std::string TextOf(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->GetText(value, &text);
    const std::string result(text);
    delete[] text;
    return result;
}

/// One row of a description table, with values and the texts they show.
struct SParamRow
{
    const char* name;
    int kind;
    float min;
    float max;
    float defaultValue;
    const char* unit;
    std::vector<std::pair<float, const char*>> texts;
};

void ExpectDescription(const IConstParamInfo& info, const SParamRow& row, const std::string& where)
{
    SCOPED_TRACE(where + " " + row.name);
    EXPECT_STREQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.kind);
    EXPECT_EQ(info.GetMin(), row.min);
    EXPECT_EQ(info.GetMax(), row.max);
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_STREQ(info.GetUnit(), row.unit);
    EXPECT_STREQ(info.GetComment(), "");
    for (const auto& [value, text] : row.texts)
        EXPECT_EQ(TextOf(info, value), text) << "value " << value;
}

constexpr int OnOff = IConstParamInfo::OnOff;
constexpr int Continuous = IConstParamInfo::Continuous;
constexpr int Trigger = IConstParamInfo::Trigger;

SParamRow Switch(const char* name, const char* off, const char* on)
{
    return {name, OnOff, 0.0f, 1.0f, 0.0f, "", {{0.0f, off}, {1.0f, on}, {2.0f, "Out Of Bounds"}}};
}

SParamRow Gain(const char* name)
{
    return {name, Continuous, -40.0f, 40.0f, 0.0f, "dB", {{0.0f, "+0.0"}, {12.0f, "+12.0"}, {-3.25f, "-3.2"}}};
}

SParamRow Frequency(const char* name, float min, float max, float defaultValue)
{
    return {name, Continuous, min, max, defaultValue, "Hz", {{100.0f, "100"}, {1234.4f, "1234"}}};
}

SParamRow Band(const char* name)
{
    return Switch(name, "Off", "On");
}

SParamRow Width(const char* name)
{
    return {name, Continuous, 0.01f, 5.0f, 1.0f, "Oct", {{1.0f, "1.00"}, {0.333f, "0.33"}}};
}

TEST(QuillonDescriptions, InputParametersFollowTheTable)
{
    const std::vector<SParamRow> rows = {
        Switch("Limiter", "Off", "On"),
        Switch("Oversample", "Off", "On"),
        {"Non Linear", Continuous, 0.0f, 100.0f, 0.0f, "%", {{50.0f, "50"}, {12.6f, "13"}}},
        {"Comp-Dist", Continuous, 0.0f, 100.0f, 30.0f, "%", {{30.0f, "30"}}},
        {"Clip Reset", Trigger, 0.0f, 1.0f, 0.0f, "", {{1.0f, "1"}, {0.0f, "0"}}},
        Gain("Pre"),
        Switch("Low Active", "Off", "On"),
        Frequency("Low Freq", 20.0f, 10000.0f, 100.0f),
        Gain("Low Gain"),
        Switch("Low Cut", "Shelf", "Cut"),
        Switch("High Active", "Off", "On"),
        Frequency("High Freq", 200.0f, 20000.0f, 7000.0f),
        Gain("High Gain"),
        Switch("High Cut", "Shelf", "Cut"),
        Band("Band 1 Active"), Frequency("Freq 1", 20.0f, 20000.0f, 200.0f), Width("Bandwidth 1"), Gain("Gain 1"),
        Band("Band 2 Active"), Frequency("Freq 2", 20.0f, 20000.0f, 400.0f), Width("Bandwidth 2"), Gain("Gain 2"),
        Band("Band 3 Active"), Frequency("Freq 3", 20.0f, 20000.0f, 800.0f), Width("Bandwidth 3"), Gain("Gain 3"),
        Band("Band 4 Active"), Frequency("Freq 4", 20.0f, 20000.0f, 1600.0f), Width("Bandwidth 4"), Gain("Gain 4"),
        Band("Band 5 Active"), Frequency("Freq 5", 20.0f, 20000.0f, 3200.0f), Width("Bandwidth 5"), Gain("Gain 5"),
        Gain("Post"),
    };
    const CQuillon quillon;
    const auto& params = quillon.GetInputParamsInfo();
    ASSERT_EQ(params.GetCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(params.GetCount(), QuillonParams::Count);
    for (int i = 0; i < params.GetCount(); ++i)
        ExpectDescription(params.Get(i), rows[static_cast<size_t>(i)], "input " + std::to_string(i));

    EXPECT_STREQ(params.Get(QuillonParams::BandParam(2, QuillonParams::BandFreq)).GetName(), "Freq 3");
    EXPECT_STREQ(params.Get(QuillonParams::Post).GetName(), "Post");
}

TEST(QuillonDescriptions, OutputsAndCurvesFollowTheirTables)
{
    const std::vector<SParamRow> outputs = {
        {"Compression", Continuous, -60.0f, 0.0f, 0.0f, "dB", {{-3.0f, "-3.00"}}},
        {"Peak", Continuous, -60.0f, 0.0f, -60.0f, "dB", {{-60.0f, "-60.00"}}},
        {"Clip", OnOff, 0.0f, 1.0f, 0.0f, "", {{1.0f, "1"}}},
    };
    const std::vector<const char*> curveNames = {
        "Frequency Response (Gain)", "Frequency Response (Gain dB)", "Low Frequency Response",
        "High Frequency Response",   "Mid 1 Frequency Response",     "Mid 2 Frequency Response",
        "Mid 3 Frequency Response",  "Mid 4 Frequency Response",     "Mid 5 Frequency Response",
    };
    const SParamRow frequencyAxis = {"Frequency", Continuous, 20.0f, 22000.0f, 20.0f, "Hz", {}};
    // Curve 0 is a plain factor, FromdB(-40) to FromdB(40).
    const SParamRow linearAxis = {"Gain", Continuous, 0.01f, 100.0f, 1.0f, "", {}};
    const SParamRow dbAxis = {"Gain", Continuous, -40.0f, 40.0f, 0.0f, "dB", {}};

    const CQuillon quillon;
    const auto& outputInfos = quillon.GetOutputParamsInfo();
    ASSERT_EQ(outputInfos.GetCount(), static_cast<int>(outputs.size()));
    for (int i = 0; i < outputInfos.GetCount(); ++i)
        ExpectDescription(outputInfos.Get(i), outputs[static_cast<size_t>(i)], "output " + std::to_string(i));

    const auto& curves = quillon.GetOutputCurvesInfo();
    ASSERT_EQ(curves.GetCount(), static_cast<int>(curveNames.size()));
    ASSERT_EQ(quillon.GetOutputCurvesValues().GetCount(), curves.GetCount());
    for (int i = 0; i < curves.GetCount(); ++i)
    {
        const std::string where = "curve " + std::to_string(i);
        EXPECT_STREQ(curves.Get(i).GetName(), curveNames[static_cast<size_t>(i)]) << where;
        EXPECT_STREQ(curves.Get(i).GetComment(), "") << where;
        ExpectDescription(curves.Get(i).GetXInfo(), frequencyAxis, where);
        ExpectDescription(curves.Get(i).GetYInfo(), i == 0 ? linearAxis : dbAxis, where);
    }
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
    ASSERT_EQ(values.GetCount(), QuillonParams::Count);
    for (int i = 0; i < values.GetCount(); ++i)
        EXPECT_EQ(values.GetValue(i), params.Get(i).GetDefault()) << params.Get(i).GetName();

    // Each equaliser owns its list: the clone's outlives the source.
    EXPECT_NE(&clone->GetLegacyPresets(), &presets);
    quillon.reset();
    ASSERT_EQ(clone->GetLegacyPresets().GetCount(), 1);
    EXPECT_STREQ(clone->GetLegacyPresets().Get(0).GetName(), "Flat");
}

} // namespace
} // namespace PluginsFilters
