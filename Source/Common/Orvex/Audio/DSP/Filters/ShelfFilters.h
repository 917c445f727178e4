#pragma once

#include "Orvex/Audio/DSP/Filters/BiquadDesignFilter.h"
#include "Orvex/Audio/DSP/Filters/RampedBiquadFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"

namespace Orvex::Audio::DSP::Filters {

/// What the high and low shelf share: their input parameters, 0 "Frequency"
/// (Hz, 10 to 22000, default 500) and 1 "Gain" (dB, −40 to 40, default 0).
/// The frequency follows its ramps as an angular frequency, the gain as the
/// factor s = 10^(gain / 80), the square root of the shelf amplitude, by
/// multiplication. The shelf slope is 1.
/// Thread and real-time rules: those of `IFilter`.
class CShelfFilter : public TRampedBiquadFilter<2, 1u << 1>
{
protected:
    CShelfFilter();

    void ConvertParams(SParamsValuesView values, int order, float* row) override;

private:
    /// The root factor of each order's last conversion.
    CRememberedFactor m_RootFactors[MaxOrders];
};

/// Shelf that reaches its gain towards half the sample rate.
class CHighShelfFilter : public TBiquadDesignFilter<CHighShelfFilter, CShelfFilter>
{
protected:
    Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const override;
    void ComputeRunCoefficients(const SRampRun& run, int count,
                                Algorithm::SBiquadCoefficientsRun& coefficients) const override;

private:
    friend TBiquadDesignFilter;
    static constexpr const char* ProductName = "High Shelf Filter";
};

/// Shelf that reaches its gain towards 0 Hz.
class CLowShelfFilter : public TBiquadDesignFilter<CLowShelfFilter, CShelfFilter>
{
protected:
    Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const override;
    void ComputeRunCoefficients(const SRampRun& run, int count,
                                Algorithm::SBiquadCoefficientsRun& coefficients) const override;

private:
    friend TBiquadDesignFilter;
    static constexpr const char* ProductName = "Low Shelf Filter";
};

} // namespace Orvex::Audio::DSP::Filters
