#pragma once

#include "Orvex/Audio/DSP/Filters/EnvelopeGainFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"

namespace Orvex::Audio::DSP::Filters {

namespace BrickwallLimiterParams {
/// The limiter's input parameters as its owner passes them.
enum EInput
{
    DecayTime,
    Knee,
    InputCount
};
/// The same parameters in the form the limiter computes with: the decay in
/// samples, and the knee as the factor k = 10^(-knee / 20), which comes from
/// decibels and so ramps by multiplication.
enum EParam
{
    DecayLength,
    KneeFactor,
    Count
};
} // namespace BrickwallLimiterParams

/// Keeps one channel at or below full scale (magnitude 1.0) without look-ahead:
/// a peak envelope with instant attack and an exponential release drives a gain
/// computer with a soft knee below full scale. The level follows the envelope e
/// up to k, bends along e - (e - k)^2 / (4 (1 - k)) up to 2 - k, and stays at
/// 1.0 above. Because the envelope already holds the current sample, no output
/// sample exceeds 1.0 in magnitude.
///
/// Input parameters: 0 "Decay Time" (s, 0 to 5, default 0.7): the envelope
/// falls by 20 dB in that time (0: a memoryless soft clipper); 1 "Knee" (dB,
/// 0 to 30, default 0): limiting starts that far below full scale (0: a hard
/// limiter). Both follow the block's ramps sample by sample.
/// Output parameter: 0 "Attenuation" (dB, -60 to 0): the gain of the last
/// sample processed. Tail: four decay times.
///
/// Only channel 0 of the streams is read and written, whatever the channel
/// count given at construction.
/// Thread and real-time rules: those of `IFilter`.
class CBrickwallLimiter : public TEnvelopeGainFilter<CBrickwallLimiter, BrickwallLimiterParams::Count,
                                                     1u << BrickwallLimiterParams::KneeFactor>
{
public:
    /// `channelCount` is accepted for the owners' sake and does not change the
    /// processing, which always uses one channel.
    explicit CBrickwallLimiter(const int& channelCount);
    /// A copy of the whole limiter, state included.
    CBrickwallLimiter(const CBrickwallLimiter& other);
    CBrickwallLimiter& operator=(const CBrickwallLimiter&) = delete;
    ~CBrickwallLimiter() override = default;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    /// Units: samples, four decay lengths.
    int GetTailLength() const override;

    /// The name of output parameter 0.
    static constexpr const char* GainName = "Attenuation";

private:
    friend TEnvelopeGainFilter;

    void ConvertParams(SParamsValuesView values, int order);
    void UpdateDerivedState();
    float ComputeGain(float envelope) const;
    /// `ComputeGain` and the output of a block along its envelopes, in vector
    /// registers.
    float ApplyGains(const float* envelopes, const SFirstChannel& channel, int first, int count, float gain) const;
    /// The derived state follows every sample of a ramp.
    static int GetRefreshMask() { return 0; }

    /// k: the envelope level where limiting starts.
    float m_KneeThreshold = 1.0f;
    /// 1 / (4 (1 - k)), so that a sample in the knee costs one division.
    float m_KneeBend = 0.0f;
    /// The last conversions of the knee (per row of the parameters) and of the
    /// release: the equaliser hands the limiter its fixed settings again with
    /// every block that brings values.
    CRememberedFactor m_KneeFactors[CParams::MaxOrders];
    TRememberedConversion<&Algorithm::GetEnvelopeCoefficient> m_ReleaseCoefficient;
};

inline float CBrickwallLimiter::ComputeGain(float envelope) const
{
    const float e = envelope;
    const float k = m_KneeThreshold;
    if (e > 2.0f - k)
        return 1.0f / e;
    if (e > k)
    {
        // Slope 1 at k; full scale with slope 0 at 2 - k.
        const float over = e - k;
        return (e - over * over * m_KneeBend) / e;
    }
    return 1.0f;
}

} // namespace Orvex::Audio::DSP::Filters
