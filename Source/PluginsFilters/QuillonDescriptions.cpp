/*
 * Builds the fixed descriptions that the equaliser publishes: its input parameters, output values,
 * response curves, flat preset and product details. Small helpers fill in what similar entries
 * share, and function-local static tables keep the finished descriptions for every instance. The
 * enum indexes of QuillonParams tie each table entry to the value vectors, so positions matter as
 * much as contents. An instance copies its parameter descriptions first. Its preset is then
 * derived from their defaults, so the presets have to be created after the parameters are declared
 * and before they are asked for.
 */
#include "PluginsFilters/Quillon.h"

#include "Orvex/Audio/DSP/Filters/FrequencyResponseCurves.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/EnumToText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include <array>
#include <cstdio>

namespace PluginsFilters {

using namespace QuillonParams;
using Orvex::Audio::DSP::CLegacyPreset;
using Orvex::Audio::DSP::CLegacyPresets;
using Orvex::Audio::DSP::CParamsValues;
using Orvex::DataModel::Objects::CCurveInfo;
using Orvex::DataModel::Objects::CEnumToText;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::CParamValueToText;
using Orvex::DataModel::Objects::IConstCurveInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::DataModel::Objects::IParamValueToText;

namespace {

constexpr int OnOff = IConstParamInfo::OnOff;
constexpr int Continuous = IConstParamInfo::Continuous;
constexpr int Trigger = IConstParamInfo::Trigger;

// The caller takes over the new object. Passing it straight to Describe hands it to the
// description, which then owns it.
IParamValueToText* Number(const char* format)
{
    return new CParamValueToText(format, false, "{value}");
}

IParamValueToText* List(const char* entries)
{
    return new CEnumToText(entries, 0);
}

/// A description whose converter (null: the description's own default) the
/// description owns.
CParamInfo Describe(int kind, float min, float max, float defaultValue, const char* name, const char* unit,
                    IParamValueToText* converter)
{
    return CParamInfo(kind, min, max, defaultValue, name, unit, "", converter, converter != nullptr);
}

// The two entries name the ends of the range, separated by a semicolon. The default is 0, so every
// switch starts at its first entry, such as "Off" or "Shelf".
CParamInfo DescribeSwitch(const char* name, const char* entries)
{
    return Describe(OnOff, 0.0f, 1.0f, 0.0f, name, "", List(entries));
}

CParamInfo DescribeGain(const char* name)
{
    // The plus flag prints a sign on boosts as well as cuts: 3 reads "+3.0" and -3 reads "-3.0".
    return Describe(Continuous, -40.0f, 40.0f, 0.0f, name, "dB", Number("%+.1f"));
}

CParamInfo DescribeFrequency(const char* name, float min, float max, float defaultValue)
{
    // Only the displayed text is rounded to whole hertz, so 123.4 reads "123".
    return Describe(Continuous, min, max, defaultValue, name, "Hz", Number("%.0f"));
}

const Orvex::CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetOutputsTable()
{
    // Rows stand in EOutput order, since their position is the output's index. The level outputs
    // default to their resting ends: 0 dB for "Compression" but -60 dB for "Peak".
    static const CParamInfo items[OutputCount] = {
        {Continuous, -60.0f, 0.0f, 0.0f, "Compression", "dB", "", nullptr, false},
        {Continuous, -60.0f, 0.0f, -60.0f, "Peak", "dB", "", nullptr, false},
        {OnOff, 0.0f, 1.0f, 0.0f, "Clip", "", "", nullptr, false},
    };
    static const Orvex::CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(OutputCount, items);
    return table;
}

/// A curve over "Frequency" with a "Gain" axis in dB from -40 to 40.
CCurveInfo DescribeDbCurve(const char* name)
{
    CCurveInfo info = Orvex::Audio::DSP::Filters::FrequencyResponseCurves::MakeGainDbInfo();
    info.SetName(name);
    return info;
}

/// The whole response as a plain factor, so its "Gain" axis has no unit.
CCurveInfo DescribeLinearCurve()
{
    CCurveInfo info = Orvex::Audio::DSP::Filters::FrequencyResponseCurves::MakeGainInfo();
    // This is a copy of the axis description, so clearing its unit has no effect on the curve
    // until SetYInfo puts it back.
    CParamInfo gain(info.GetYInfo());
    gain.SetUnit("");
    info.SetYInfo(gain);
    return info;
}

const Orvex::CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo>& GetCurvesTable()
{
    // Rows follow ECurve: the linear response is 0, its dB form 1, low 2, high 3, and the bands 4
    // to 8. A new curve needs its row at the same position as its enumerator.
    static const CCurveInfo items[CurveCount] = {
        DescribeLinearCurve(),
        DescribeDbCurve("Frequency Response (Gain dB)"),
        DescribeDbCurve("Low Frequency Response"),
        DescribeDbCurve("High Frequency Response"),
        DescribeDbCurve("Mid 1 Frequency Response"),
        DescribeDbCurve("Mid 2 Frequency Response"),
        DescribeDbCurve("Mid 3 Frequency Response"),
        DescribeDbCurve("Mid 4 Frequency Response"),
        DescribeDbCurve("Mid 5 Frequency Response"),
    };
    static const Orvex::CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo> table(CurveCount, items);
    return table;
}

/// "Flat": every parameter at its default. Every equaliser declares the same
/// defaults, so the first one to ask builds it for all.
const CLegacyPreset& GetFlatPreset(const CParamsValues& defaults)
{
    // The argument counts only on the first call; later calls get the same preset whatever
    // defaults they pass.
    static const CLegacyPreset flat(CLegacyPreset::FixedValues, defaults, "Flat", "");
    return flat;
}

/// Every equaliser declares the same parameters, and the plug-in makes
/// several with each instance: the descriptions are built once, with their
/// names and converters, and each equaliser copies them.
const std::array<CParamInfo, Count>& GetParamsTable()
{
    // The lambda runs once, on first use, and the language makes other threads wait for it.
    // Entries are placed by enum index, so their order here is free, but a parameter left out
    // would keep a default-constructed description.
    static const std::array<CParamInfo, Count> table = [] {
        std::array<CParamInfo, Count> params;
        params[Limiter] = DescribeSwitch("Limiter", "Off;On");
        params[Oversample] = DescribeSwitch("Oversample", "Off;On");
        params[NonLinear] = Describe(Continuous, 0.0f, 100.0f, 0.0f, "Non Linear", "%", Number("%.0f"));
        params[CompDist] = Describe(Continuous, 0.0f, 100.0f, 30.0f, "Comp-Dist", "%", Number("%.0f"));
        params[ClipReset] = Describe(Trigger, 0.0f, 1.0f, 0.0f, "Clip Reset", "", nullptr);
        params[Pre] = DescribeGain("Pre");
        params[LowActive] = DescribeSwitch("Low Active", "Off;On");
        params[LowFreq] = DescribeFrequency("Low Freq", 20.0f, 10000.0f, 100.0f);
        params[LowGain] = DescribeGain("Low Gain");
        params[LowCut] = DescribeSwitch("Low Cut", "Shelf;Cut");
        params[HighActive] = DescribeSwitch("High Active", "Off;On");
        params[HighFreq] = DescribeFrequency("High Freq", 200.0f, 20000.0f, 7000.0f);
        params[HighGain] = DescribeGain("High Gain");
        params[HighCut] = DescribeSwitch("High Cut", "Shelf;Cut");

        // Default band centres lie an octave apart: 200, 400, 800, 1600 and 3200 Hz. With the same
        // doubling an eighth band would start at 25600 Hz, above the 20000 Hz maximum.
        float frequency = 200.0f;
        for (int band = 0; band < BandCount; ++band)
        {
            char active[32];
            char freq[32];
            char width[32];
            char gain[32];
            // Names count bands from 1 while indexes count from 0, so band 0 is shown as "Band 1
            // Active".
            std::snprintf(active, sizeof active, "Band %d Active", band + 1);
            std::snprintf(freq, sizeof freq, "Freq %d", band + 1);
            std::snprintf(width, sizeof width, "Bandwidth %d", band + 1);
            std::snprintf(gain, sizeof gain, "Gain %d", band + 1);
            // BandParam turns band and entry into a table index: the gain of band 2 is 14 + 4 * 2
            // + 3 = 25.
            params[BandParam(band, BandActive)] = DescribeSwitch(active, "Off;On");
            params[BandParam(band, BandFreq)] = DescribeFrequency(freq, 20.0f, 20000.0f, frequency);
            params[BandParam(band, BandWidth)] =
                Describe(Continuous, 0.01f, 5.0f, 1.0f, width, "Oct", Number("%.2f"));
            params[BandParam(band, BandGain)] = DescribeGain(gain);
            frequency *= 2.0f;
        }

        // Index 34, directly after the last band's gain at 33.
        params[Post] = DescribeGain("Post");
        return params;
    }();
    return table;
}

} // namespace

void CQuillon::DeclareParams()
{
    const auto& table = GetParamsTable();
    auto& params = GetInputParams().GetVector();
    // The loop assigns to existing elements, so the vector needs its full size first.
    params.SetSize(Count, true);
    for (int i = 0; i < Count; ++i)
        params[i] = table[i];
}

void CQuillon::DeclareOutputs()
{
    SetOutputParamsInfo(GetOutputsTable());
    SetOutputCurvesInfo(GetCurvesTable());
}

void CQuillon::CreateLegacyPresets()
{
    // The old presets go first, so the member stays empty if anything below throws.
    m_LegacyPresets.reset();
    const auto& params = GetInputParamsInfo();
    CParamsValues defaults(params.GetCount(), nullptr);
    for (int i = 0; i < defaults.GetCount(); ++i)
        defaults.SetValue(i, params.Get(i).GetDefault());
    // The list holds one preset, passed by address. That preset is a function-local static, so it
    // outlives the local defaults and can serve every instance.
    m_LegacyPresets = std::make_unique<CLegacyPresets>(1, &GetFlatPreset(defaults));
}

const Orvex::DataModel::Objects::IConstProductInfo& CQuillon::GetProductInfo() const
{
    static const Orvex::DataModel::Objects::CProductInfo info(
        "Quillon", "3.0", Orvex::Audio::DSP::Filters::MakerCopyright, "Parametric Equalizer");
    return info;
}

const Orvex::Audio::DSP::IProcessInfo& CQuillon::GetProcessInfo() const
{
    static const Orvex::Audio::DSP::CProcessInfo info(1, 1);
    return info;
}

const Orvex::Audio::DSP::ILegacyPresets& CQuillon::GetLegacyPresets() const
{
    // Requires an earlier CreateLegacyPresets, because the pointer is dereferenced without a
    // check.
    return *m_LegacyPresets;
}

} // namespace PluginsFilters
