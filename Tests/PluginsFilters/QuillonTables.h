#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// The descriptions the equaliser shows the host and the skins, written out as
/// tables, and their expansion into the two-channel lists of the stereo and
/// mid/side equalisers.
namespace PluginsFilters::Tests {

using Orvex::DataModel::Objects::IConstParamInfo;

/// One expected description, with values and the texts they show.
struct SParamRow
{
    std::string name;
    int kind;
    float min;
    float max;
    float defaultValue;
    std::string unit;
    std::string comment;
    std::vector<std::pair<float, std::string>> texts;
};

/// Checks every field of `info` against `row`.
inline void ExpectDescription(const IConstParamInfo& info, const SParamRow& row, const std::string& where)
{
    SCOPED_TRACE(where + " " + row.name);
    EXPECT_EQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.kind);
    EXPECT_EQ(info.GetMin(), row.min);
    EXPECT_EQ(info.GetMax(), row.max);
    EXPECT_EQ(info.GetDefault(), row.defaultValue);
    EXPECT_EQ(info.GetUnit(), row.unit);
    EXPECT_EQ(info.GetComment(), row.comment);
    for (const auto& [value, text] : row.texts)
        EXPECT_EQ(Orvex::Tests::TextOf(info, value), text) << "value " << value;
}

/// Checks a whole list against `rows`, entry by entry.
inline void ExpectDescriptions(const Orvex::Containers::IConstVector<IConstParamInfo>& infos,
                               const std::vector<SParamRow>& rows, const std::string& what)
{
    ASSERT_EQ(infos.GetCount(), static_cast<int>(rows.size())) << what;
    for (int i = 0; i < infos.GetCount(); ++i)
        ExpectDescription(infos.Get(i), rows[static_cast<size_t>(i)], what + " " + std::to_string(i));
}

constexpr int OnOff = IConstParamInfo::OnOff;
constexpr int Continuous = IConstParamInfo::Continuous;
constexpr int Trigger = IConstParamInfo::Trigger;

inline SParamRow SwitchRow(const char* name, const char* off = "Off", const char* on = "On")
{
    return {name, OnOff, 0.0f, 1.0f, 0.0f, "", "", {{0.0f, off}, {1.0f, on}, {2.0f, "Out Of Bounds"}}};
}

inline SParamRow GainRow(const char* name)
{
    return {name, Continuous, -40.0f, 40.0f, 0.0f, "dB", "", {{0.0f, "+0.0"}, {12.0f, "+12.0"}, {-3.25f, "-3.2"}}};
}

inline SParamRow FrequencyRow(const char* name, float min, float max, float defaultValue)
{
    return {name, Continuous, min, max, defaultValue, "Hz", "", {{100.0f, "100"}, {1234.4f, "1234"}}};
}

inline SParamRow WidthRow(const char* name)
{
    return {name, Continuous, 0.01f, 5.0f, 1.0f, "Oct", "", {{1.0f, "1.00"}, {0.333f, "0.33"}}};
}

/// The 35 input parameters of the mono equaliser.
inline std::vector<SParamRow> MonoParamRows()
{
    std::vector<SParamRow> rows = {
        SwitchRow("Limiter"),
        SwitchRow("Oversample"),
        {"Non Linear", Continuous, 0.0f, 100.0f, 0.0f, "%", "", {{50.0f, "50"}, {12.6f, "13"}}},
        {"Comp-Dist", Continuous, 0.0f, 100.0f, 30.0f, "%", "", {{30.0f, "30"}}},
        {"Clip Reset", Trigger, 0.0f, 1.0f, 0.0f, "", "", {{1.0f, "1"}, {0.0f, "0"}}},
        GainRow("Pre"),
        SwitchRow("Low Active"),
        FrequencyRow("Low Freq", 20.0f, 10000.0f, 100.0f),
        GainRow("Low Gain"),
        SwitchRow("Low Cut", "Shelf", "Cut"),
        SwitchRow("High Active"),
        FrequencyRow("High Freq", 200.0f, 20000.0f, 7000.0f),
        GainRow("High Gain"),
        SwitchRow("High Cut", "Shelf", "Cut"),
    };
    float frequency = 200.0f;
    for (int band = 1; band <= 5; ++band)
    {
        const std::string n = std::to_string(band);
        rows.push_back(SwitchRow(("Band " + n + " Active").c_str()));
        rows.push_back(FrequencyRow(("Freq " + n).c_str(), 20.0f, 20000.0f, frequency));
        rows.push_back(WidthRow(("Bandwidth " + n).c_str()));
        rows.push_back(GainRow(("Gain " + n).c_str()));
        frequency *= 2.0f;
    }
    rows.push_back(GainRow("Post"));
    return rows;
}

/// The three output parameters of the mono equaliser.
inline std::vector<SParamRow> MonoOutputRows()
{
    return {
        {"Compression", Continuous, -60.0f, 0.0f, 0.0f, "dB", "", {{-3.0f, "-3.00"}}},
        {"Peak", Continuous, -60.0f, 0.0f, -60.0f, "dB", "", {{-60.0f, "-60.00"}}},
        {"Clip", OnOff, 0.0f, 1.0f, 0.0f, "", "", {{1.0f, "1"}}},
    };
}

/// The nine response curves of the mono equaliser: the whole response as a
/// factor, then in dB, the low and high sections and the five bands in dB.
inline std::vector<std::string> MonoCurveNames()
{
    return {
        "Frequency Response (Gain)", "Frequency Response (Gain dB)", "Low Frequency Response",
        "High Frequency Response",   "Mid 1 Frequency Response",     "Mid 2 Frequency Response",
        "Mid 3 Frequency Response",  "Mid 4 Frequency Response",     "Mid 5 Frequency Response",
    };
}

/// The "Center" parameter of the mid/side equaliser.
inline SParamRow CenterRow()
{
    return {"Center",
            Continuous,
            -100.0f,
            100.0f,
            0.0f,
            "%",
            "Defines the Center of Mid/Side conversion",
            {{0.0f, "+0"}, {-25.0f, "-25"}, {100.0f, "+100"}, {33.4f, "+33"}}};
}

/// The list of a two-channel equaliser made from the mono list `mono`: entries
/// before `firstPerChannel` once, then the others with `firstTag`, then again
/// with `secondTag`.
template <class Row>
std::vector<Row> TwoChannelRows(const std::vector<Row>& mono, size_t firstPerChannel, const char* firstTag,
                                const char* secondTag)
{
    std::vector<Row> rows(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(firstPerChannel));
    for (const char* tag : {firstTag, secondTag})
        for (size_t i = firstPerChannel; i < mono.size(); ++i)
        {
            Row row = mono[i];
            if constexpr (std::is_same_v<Row, std::string>)
                row += tag;
            else
                row.name += tag;
            rows.push_back(row);
        }
    return rows;
}

/// Checks a two-channel curve list: names `names` in order, every curve over
/// the "Frequency" axis, the first of each channel's nine a plain factor, the
/// others in dB.
inline void ExpectCurves(const Orvex::Containers::IConstVector<Orvex::DataModel::Objects::IConstCurveInfo>& curves,
                         const std::vector<std::string>& names)
{
    const SParamRow frequencyAxis = {"Frequency", Continuous, 20.0f, 22000.0f, 20.0f, "Hz", "", {}};
    // The whole response as a factor spans FromdB(-40) to FromdB(40).
    const SParamRow linearAxis = {"Gain", Continuous, 0.01f, 100.0f, 1.0f, "", "", {}};
    const SParamRow dbAxis = {"Gain", Continuous, -40.0f, 40.0f, 0.0f, "dB", "", {}};
    const int perChannel = static_cast<int>(MonoCurveNames().size());
    ASSERT_EQ(curves.GetCount(), static_cast<int>(names.size()));
    for (int i = 0; i < curves.GetCount(); ++i)
    {
        const std::string where = "curve " + std::to_string(i);
        EXPECT_EQ(curves.Get(i).GetName(), names[static_cast<size_t>(i)]) << where;
        EXPECT_STREQ(curves.Get(i).GetComment(), "") << where;
        ExpectDescription(curves.Get(i).GetXInfo(), frequencyAxis, where);
        ExpectDescription(curves.Get(i).GetYInfo(), i % perChannel == 0 ? linearAxis : dbAxis, where);
    }
}

} // namespace PluginsFilters::Tests
