#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/CoreUtilities/Collection.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::CProductInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstProductInfo;

namespace {

enum EComponent { Frequency, ShelfRoot };

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetParamsTable()
{
    static const CParamInfo items[] = {
        {IConstParamInfo::Continuous, 10.0f, 22000.0f, 500.0f, "Frequency", "Hz", "", nullptr, false},
        {IConstParamInfo::Continuous, -40.0f, 40.0f, 0.0f, "Gain", "dB", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(2, items);
    return table;
}

} // namespace

CShelfFilter::CShelfFilter()
{
    SetInputParamsInfo(GetParamsTable());
}

void CShelfFilter::ConvertParams(const Containers::IConstValueVector<float>& values, float* row) const
{
    row[Frequency] = ToAngularFrequency(values.GetValue(0));
    row[ShelfRoot] = Math::FunctionsLibrary::FromdB(values.GetValue(1) * 0.25f);
}

IFilter* CHighShelfFilter::Clone() const
{
    return new CHighShelfFilter(*this);
}

const IConstProductInfo& CHighShelfFilter::GetProductInfo() const
{
    static const CProductInfo info("High Shelf Filter", "1.0", MakerCopyright, "");
    return info;
}

Algorithm::SBiquadCoefficients CHighShelfFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::HighShelf(params[Frequency], params[ShelfRoot]);
}

void CHighShelfFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                              Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::HighShelf(run.Angle(i), run.params[ShelfRoot][i]));
}

IFilter* CLowShelfFilter::Clone() const
{
    return new CLowShelfFilter(*this);
}

const IConstProductInfo& CLowShelfFilter::GetProductInfo() const
{
    static const CProductInfo info("Low Shelf Filter", "1.0", MakerCopyright, "");
    return info;
}

Algorithm::SBiquadCoefficients CLowShelfFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::LowShelf(params[Frequency], params[ShelfRoot]);
}

void CLowShelfFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                             Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::LowShelf(run.Angle(i), run.params[ShelfRoot][i]));
}

} // namespace Orvex::Audio::DSP::Filters
