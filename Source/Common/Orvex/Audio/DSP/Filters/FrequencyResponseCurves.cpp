/*
 * Builds the descriptions of three response curves over one common frequency axis; each public
 * function supplies just the curve's name and its y axis, and returns a new object by value.
 */
#include "Orvex/Audio/DSP/Filters/FrequencyResponseCurves.h"

#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Audio::DSP::Filters::FrequencyResponseCurves {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

CParamInfo MakeAxis(float min, float max, float defaultValue, const char* name, const char* unit)
{
    return CParamInfo(IConstParamInfo::Continuous, min, max, defaultValue, name, unit, "", nullptr, false);
}

// The frequency range is set only here, so a change reaches all three curves.
CCurveInfo MakeCurve(const char* name, const CParamInfo& y)
{
    return CCurveInfo(name, "", MakeAxis(20.0f, 22000.0f, 20.0f, "Frequency", "Hz"), y, nullptr);
}

} // namespace

CCurveInfo MakeGainInfo()
{
    using Math::FunctionsLibrary::FromdB;
    // The bounds are linear factors, 0.01 to 100 with default 1, although the unit reads dB.
    return MakeCurve("Frequency Response (Gain)",
                     MakeAxis(FromdB(-40.0f), FromdB(40.0f), FromdB(0.0f), "Gain", "dB"));
}

CCurveInfo MakeGainDbInfo()
{
    return MakeCurve("Frequency Response (Gain dB)", MakeAxis(-40.0f, 40.0f, 0.0f, "Gain", "dB"));
}

CCurveInfo MakePhaseInfo()
{
    return MakeCurve("Frequency Response (Phase)", MakeAxis(0.0f, 1.0f, 0.0f, "Phase", ""));
}

} // namespace Orvex::Audio::DSP::Filters::FrequencyResponseCurves
