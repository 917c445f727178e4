/*
 * Turns a frequency and a gain in decibels into second-order shelf coefficients, high or low.
 * `ConvertParams` brings values and ramp increments into internal form, and the ramp base then
 * asks for a design. A single position goes through `ComputeCoefficients`, which passes the angle
 * itself; a ramp goes through `ComputeRunCoefficients`, whose sines and cosines the base has
 * already filled in. Both paths must give the same bits.
 */
#include "Orvex/Audio/DSP/Filters/ShelfFilters.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"
#include "Orvex/Core/Utilities/Collection.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// The order is fixed by the base: it takes sines and cosines of component 0, and the mask `1u <<
// 1` makes component 1 ramp by multiplication.
enum EShelfComponent
{
    ShelfFrequency,
    ShelfRoot
};

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetShelfParamsTable()
{
    static const CParamInfo items[] = {
        {IConstParamInfo::Continuous, 10.0f, 22000.0f, 500.0f, "Frequency", "Hz", "", nullptr, false},
        {IConstParamInfo::Continuous, -40.0f, 40.0f, 0.0f, "Gain", "dB", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(2, items);
    return table;
}

/// The shelf design of each position of a run, in vector registers.
ORVEX_VECTOR_KERNEL void DesignHighShelves(const double* sines, const double* cosines, const float* roots, int count,
                                           Algorithm::SBiquadCoefficientsRun& coefficients)
{
    // Positions from `count` on keep whatever they held, so a caller may use only the first
    // `count`.
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::HighShelf(Algorithm::SSinCos{sines[i], cosines[i]}, roots[i]));
}

ORVEX_VECTOR_KERNEL void DesignLowShelves(const double* sines, const double* cosines, const float* roots, int count,
                                          Algorithm::SBiquadCoefficientsRun& coefficients)
{
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::LowShelf(Algorithm::SSinCos{sines[i], cosines[i]}, roots[i]));
}

} // namespace

CShelfFilter::CShelfFilter()
{
    SetInputParamsInfo(GetShelfParamsTable());
}

void CShelfFilter::ConvertParams(SParamsValuesView values, int order, float* row)
{
    row[ShelfFrequency] = ToAngularFrequency(values.GetValue(0));
    // A quarter of the decibels gives the root: 40 dB becomes 10 dB, a factor of about 3.162. An
    // increment of 0 dB becomes 1, which leaves a multiplied ramp unchanged. Each order has its
    // own memory, so values and increments don't displace each other's last result.
    row[ShelfRoot] = m_RootFactors[order].FromDecibels(values.GetValue(1) * 0.25f);
}

Algorithm::SBiquadCoefficients CHighShelfFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::HighShelf(params[ShelfFrequency], params[ShelfRoot]);
}

void CHighShelfFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                              Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    DesignHighShelves(run.sines, run.cosines, run.params[ShelfRoot], count, coefficients);
}

Algorithm::SBiquadCoefficients CLowShelfFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::LowShelf(params[ShelfFrequency], params[ShelfRoot]);
}

void CLowShelfFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                             Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    DesignLowShelves(run.sines, run.cosines, run.params[ShelfRoot], count, coefficients);
}

} // namespace Orvex::Audio::DSP::Filters
