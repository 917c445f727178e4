#pragma once

#include "Orvex/Audio/DSP/Filters/BiquadDesignFilter.h"
#include "Orvex/Audio/DSP/Filters/RampedBiquadFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"

namespace Orvex::Audio::DSP::Filters {

/// Peak (bell) filter whose gain at its frequency is the "Gain" value.
///
/// Input parameters: 0 "Frequency" (Hz, 20 to 16000, default 500),
/// 1 "Bandwidth" ("Octave", 0.01 to 5, default 1), 2 "Gain" (dB, −40 to 40,
/// default 0). Half the bandwidth value sets α = sin w · bandwidth / 2
/// directly, without the octave-to-Q conversion, as the equaliser's bands have
/// always been tuned. Along ramps the frequency moves as an angular frequency,
/// the half bandwidth by addition and the gain as the factor 10^(gain / 40) by
/// multiplication.
/// Thread and real-time rules: those of `IFilter`.
class CPeakFilter : public TBiquadDesignFilter<CPeakFilter, TRampedBiquadFilter<3, 1u << 2>>
{
public:
    CPeakFilter();

protected:
    void ConvertParams(SParamsValuesView values, int order, float* row) override;
    Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const override;
    void ComputeRunCoefficients(const SRampRun& run, int count,
                                Algorithm::SBiquadCoefficientsRun& coefficients) const override;

private:
    friend TBiquadDesignFilter;
    static constexpr const char* ProductName = "Peak Filter";

    /// The amplitude factor of each order's last conversion.
    CRememberedFactor m_AmplitudeFactors[MaxOrders];
};

} // namespace Orvex::Audio::DSP::Filters
