/*
 * Turns a frequency in hertz into the coefficients of a second-order high or low pass. The shared
 * base converts start values and ramp increments into a one-element row, and the two derived
 * classes differ only in the design function they call. Each offers its design in two forms: for a
 * single angular frequency, and for a run of positions whose sines and cosines are already worked
 * out.
 */
#include "Orvex/Audio/DSP/Filters/PassFilters.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"
#include "Orvex/Core/Utilities/Collection.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetPassParamsTable()
{
    static const CParamInfo items[] = {
        {IConstParamInfo::Continuous, 10.0f, 22000.0f, 500.0f, "Frequency", "Hz", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(1, items);
    return table;
}

/// The pass design of each position of a run, in vector registers.
ORVEX_VECTOR_KERNEL void DesignHighPasses(const double* sines, const double* cosines, int count,
                                          Algorithm::SBiquadCoefficientsRun& coefficients)
{
    // Each position depends on its own sine and cosine alone, so several can be computed side by
    // side.
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::HighPass(Algorithm::SSinCos{sines[i], cosines[i]}));
}

ORVEX_VECTOR_KERNEL void DesignLowPasses(const double* sines, const double* cosines, int count,
                                         Algorithm::SBiquadCoefficientsRun& coefficients)
{
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::LowPass(Algorithm::SSinCos{sines[i], cosines[i]}));
}

} // namespace

CPassFilter::CPassFilter()
{
    SetInputParamsInfo(GetPassParamsTable());
}

// The order is ignored because angular frequency is proportional to frequency: an increment
// converts by the same factor as a start value, and a ramp from 500 to 1000 Hz doubles the angular
// frequency as well.
void CPassFilter::ConvertParams(SParamsValuesView values, int, float* row)
{
    row[0] = ToAngularFrequency(values.GetValue(0));
}

Algorithm::SBiquadCoefficients CHighPassFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::HighPass(params[0]);
}

void CHighPassFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                             Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    DesignHighPasses(run.sines, run.cosines, count, coefficients);
}

Algorithm::SBiquadCoefficients CLowPassFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::LowPass(params[0]);
}

void CLowPassFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                            Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    DesignLowPasses(run.sines, run.cosines, count, coefficients);
}

} // namespace Orvex::Audio::DSP::Filters
