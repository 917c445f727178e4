#pragma once

#include "Orvex/Audio/DSP/Filters/BiquadDesignFilter.h"
#include "Orvex/Audio/DSP/Filters/RampedBiquadFilter.h"

namespace Orvex::Audio::DSP::Filters {

/// What the high and low pass share: their one input parameter, 0 "Frequency"
/// (Hz, 10 to 22000, default 500), followed along its ramps as an angular
/// frequency.
/// Thread and real-time rules: those of `IFilter`.
class CPassFilter : public TRampedBiquadFilter<1>
{
protected:
    CPassFilter();

    void ConvertParams(SParamsValuesView values, int order, float* row) override;
};

/// Second-order Butterworth high pass (Q = 1/√2), 3.01 dB down at its
/// frequency.
class CHighPassFilter : public TBiquadDesignFilter<CHighPassFilter, CPassFilter>
{
protected:
    Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const override;
    void ComputeRunCoefficients(const SRampRun& run, int count,
                                Algorithm::SBiquadCoefficientsRun& coefficients) const override;

private:
    friend TBiquadDesignFilter;
    static constexpr const char* ProductName = "High Pass Filter";
};

/// Second-order Butterworth low pass (Q = 1/√2), 3.01 dB down at its
/// frequency.
class CLowPassFilter : public TBiquadDesignFilter<CLowPassFilter, CPassFilter>
{
protected:
    Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const override;
    void ComputeRunCoefficients(const SRampRun& run, int count,
                                Algorithm::SBiquadCoefficientsRun& coefficients) const override;

private:
    friend TBiquadDesignFilter;
    static constexpr const char* ProductName = "Low Pass Filter";
};

} // namespace Orvex::Audio::DSP::Filters
