#pragma once

#include "Orvex/Audio/DSP/Filters/EnvelopeGainFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"

#include <limits>

namespace Orvex::Audio::DSP::Filters {

namespace FastCompressorParams {
/// The compressor's input parameters as its owner passes them. The one
/// described as "Knee" carries the slope above the threshold; the knee's width
/// is the unnamed last one.
enum EInput
{
    AttackTime,
    DecayTime,
    Threshold,
    SlopeNamedKnee,
    KneeWidth,
    InputCount
};
/// The same parameters in the form the compressor computes with: attack and
/// decay in samples, the threshold as a factor, the slope, and the knee as a
/// factor; both factors come from decibels and so ramp by multiplication.
enum EParam
{
    AttackLength,
    DecayLength,
    ThresholdFactor,
    Slope,
    KneeFactor,
    Count
};
} // namespace FastCompressorParams

/// Compresses one channel with a gain computer on linear amplitudes: below the
/// threshold T the output level follows the envelope, above it the level rises
/// as T + slope * (envelope - T), and a quadratic knee of half-width W joins the
/// two with matching slopes. No logarithm or exponential runs per sample: the
/// values derived from the parameters (follower coefficients, T, W, slope) are
/// refreshed at the start of a block and, during a ramp, every 2^shift samples.
///
/// Input parameters (`FastCompressorParams::EInput`):
/// 0 "Attack Time" and 1 "Decay Time": the follower's rise and fall times. They
///   are declared in "ms" (0 to 5000, defaults 100 and 700) but converted as
///   seconds (value * sample rate samples), which is what the owner passes;
/// 2 "Threshold" (dB, -60 to 0): T = 10^(value / 20);
/// 3 "Knee" (declared in dB, 0 to 30): the slope of the output level above
///   the threshold;
/// 4 (no name, dB): the knee starts that far below the threshold,
///   W = T - T / 10^(value / 20); 0 gives a hard knee.
/// Output parameter: 0 "Compression" (dB, -60 to 0): the gain of the last
/// sample. Tail length 0. Only channel 0 of the streams is used.
/// Thread and real-time rules: those of `IFilter`.
class CFastCompressor : public TEnvelopeGainFilter<CFastCompressor, FastCompressorParams::Count,
                                                   (1u << FastCompressorParams::ThresholdFactor) |
                                                       (1u << FastCompressorParams::KneeFactor)>
{
public:
    /// A neutral gain computer (slope 1, threshold 1, no knee), shift 0.
    CFastCompressor();
    /// A copy of everything, control-rate shift and state included.
    CFastCompressor(const CFastCompressor& other);
    /// Takes the other's base part and its parameters (values and ramp
    /// increments) only; this compressor's follower, derived values, gain,
    /// outputs and control-rate shift stay.
    CFastCompressor& operator=(const CFastCompressor& other);
    ~CFastCompressor() override = default;

    /// The derived values follow a ramp every 2^shift samples; shifts outside
    /// 0 to 30 are brought to the nearer end.
    void SetControlRateShift(int shift) { m_ControlRateShift = shift < 0 ? 0 : (shift > 30 ? 30 : shift); }
    int GetControlRateShift() const { return m_ControlRateShift; }

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;

    /// The name of output parameter 0.
    static constexpr const char* GainName = "Compression";

private:
    friend TEnvelopeGainFilter;

    void ConvertParams(SParamsValuesView values, int order);
    void UpdateDerivedState();
    float ComputeGain(float envelope) const;
    int GetRefreshMask() const { return (1 << m_ControlRateShift) - 1; }

    float m_Slope = 1.0f;
    float m_KneeHalfWidth = 0.0f;
    float m_Threshold = 1.0f;
    /// (s - 1) / (4 W), so that a sample in the knee costs one division.
    float m_KneeBend = 0.0f;
    /// The attack and decay lengths the follower's coefficients were last
    /// computed for (none at first): each costs an exponential, and a ramp of
    /// the other parameters leaves them where they are.
    float m_CoefficientsAttack = std::numeric_limits<float>::quiet_NaN();
    float m_CoefficientsDecay = std::numeric_limits<float>::quiet_NaN();
    int m_ControlRateShift = 0;
    /// The threshold's and the knee's factors of each row of the parameters.
    CRememberedFactor m_ThresholdFactors[CParams::MaxOrders];
    CRememberedFactor m_KneeFactors[CParams::MaxOrders];
};

inline float CFastCompressor::ComputeGain(float envelope) const
{
    const float e = envelope;
    const float t = m_Threshold;
    const float w = m_KneeHalfWidth;
    if (e > t + w)
        return (t + m_Slope * (e - t)) / e;
    if (e > t - w)
    {
        // Slope 1 at T - W, the slope of the line above at T + W.
        const float intoKnee = e - t + w;
        return (e + intoKnee * intoKnee * m_KneeBend) / e;
    }
    return 1.0f;
}

} // namespace Orvex::Audio::DSP::Filters
