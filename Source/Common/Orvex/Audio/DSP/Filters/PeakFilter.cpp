/*
 * Designs a bell filter from frequency, bandwidth and gain. ConvertParams turns each order of the
 * host's values into a row of angular frequency, half bandwidth and amplitude; the coefficients
 * are then computed from one such row or, along a ramp, from a run of positions.
 */
#include "Orvex/Audio/DSP/Filters/PeakFilter.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"
#include "Orvex/Core/Utilities/Collection.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// Places in a converted row. PeakAmplitude must stay at 2, because the mask `1u << 2` in the
// class's base marks that component as the one ramped by multiplication.
enum EPeakComponent
{
    PeakFrequency,
    PeakHalfBandwidth,
    PeakAmplitude
};

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetPeakParamsTable()
{
    static const CParamInfo items[] = {
        {IConstParamInfo::Continuous, 20.0f, 16000.0f, 500.0f, "Frequency", "Hz", "", nullptr, false},
        {IConstParamInfo::Continuous, 0.01f, 5.0f, 1.0f, "Bandwidth", "Octave", "", nullptr, false},
        {IConstParamInfo::Continuous, -40.0f, 40.0f, 0.0f, "Gain", "dB", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(3, items);
    return table;
}

/// The peak design of each position of a run, in vector registers.
ORVEX_VECTOR_KERNEL void DesignPeaks(const double* sines, const double* cosines, const float* halfBandwidths,
                                     const float* amplitudes, int count,
                                     Algorithm::SBiquadCoefficientsRun& coefficients)
{
    for (int i = 0; i < count; ++i)
        coefficients.Set(i, Algorithm::BiquadDesign::Peak(Algorithm::SSinCos{sines[i], cosines[i]},
                                                          halfBandwidths[i], amplitudes[i]));
}

} // namespace

CPeakFilter::CPeakFilter()
{
    SetInputParamsInfo(GetPeakParamsTable());
}

void CPeakFilter::ConvertParams(SParamsValuesView values, int order, float* row)
{
    row[PeakFrequency] = ToAngularFrequency(values.GetValue(0));
    row[PeakHalfBandwidth] = values.GetValue(1) * 0.5f;
    // Halving the decibels gives the square root of the gain, which the peak design applies twice:
    // 20 dB becomes 10 dB, a factor of about 3.162, whose square is 10. Each order has its own
    // memory, as start value and increment would otherwise displace each other.
    row[PeakAmplitude] = m_AmplitudeFactors[order].FromDecibels(values.GetValue(2) * 0.5f);
}

Algorithm::SBiquadCoefficients CPeakFilter::ComputeCoefficients(const float* params) const
{
    return Algorithm::BiquadDesign::Peak(params[PeakFrequency], params[PeakHalfBandwidth], params[PeakAmplitude]);
}

void CPeakFilter::ComputeRunCoefficients(const SRampRun& run, int count,
                                         Algorithm::SBiquadCoefficientsRun& coefficients) const
{
    DesignPeaks(run.sines, run.cosines, run.params[PeakHalfBandwidth], run.params[PeakAmplitude], count,
                coefficients);
}

} // namespace Orvex::Audio::DSP::Filters
