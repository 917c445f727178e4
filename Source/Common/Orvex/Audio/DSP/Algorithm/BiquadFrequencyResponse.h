#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Audio::DSP::Algorithm {

/// The frequency response of one second-order section as a curve: x is a
/// frequency in Hz. The base of the gain and phase curves keeps its own copy of
/// the section's coefficients and the inverse of the sample rate, so that a
/// curve read by the editor never changes while the filter runs a block.
///
/// Both curves give 0 above half the sample rate (f × inverse sample rate > 0.5).
/// With an inverse sample rate of 0 every frequency is evaluated as 0 Hz.
///
/// Stream items, all double: "inputCoeff0", "inputCoeff1", "inputCoeff2" (b0,
/// b1, b2), "outputCoeff1", "outputCoeff2" (c1, c2), "invSampleRate"
/// (1 / sample rate in Hz). The registry makes both curves with all six at 0.
///
/// Thread: any for the const operations while nobody changes the object; one at
/// a time for changes. Real-time safe: yes, except Clone and the serialization
/// (allocate).
/// Ownership: Clone returns a copy that the caller owns.
class CBiquadFrequencyResponse : public virtual Math::IFunction
{
public:
    const SBiquadCoefficients& GetCoefficients() const { return m_Coefficients; }
    void SetCoefficients(const SBiquadCoefficients& coefficients) { m_Coefficients = coefficients; }
    /// Seconds per sample; 0 while the sample rate is unknown.
    double GetInvSampleRate() const { return m_InvSampleRate; }
    void SetInvSampleRate(double invSampleRate) { m_InvSampleRate = invSampleRate; }

    /// Writes all six items, even after a failure; true when all were written.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads all six items; a missing one keeps its value and makes the result
    /// false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

protected:
    CBiquadFrequencyResponse() = default;
    CBiquadFrequencyResponse(const CBiquadFrequencyResponse&) = default;
    CBiquadFrequencyResponse& operator=(const CBiquadFrequencyResponse&) = default;

    /// f as a fraction of the sample rate (f × inverse sample rate).
    double ToNormalizedFrequency(float frequency) const { return static_cast<double>(frequency) * m_InvSampleRate; }

private:
    SBiquadCoefficients m_Coefficients;
    double m_InvSampleRate = 0.0;
};

/// The magnitude of the section's response at f Hz, as a linear factor.
/// A section whose denominator vanishes on the unit circle (none that the
/// equaliser designs) gives infinity there.
class CBiquadGain : public CBiquadFrequencyResponse
{
public:
    static const char* const TypeId;

    CBiquadGain() = default;
    CBiquadGain(const CBiquadGain&) = default;
    CBiquadGain& operator=(const CBiquadGain&) = default;
    ~CBiquadGain() override = default;

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float frequency) const override;
    Math::IFunction* Clone() const override { return new CBiquadGain(*this); }
};

/// The phase lag of the section at f Hz in fractions of a full turn, between −1
/// and 1: the angle of the numerator minus the angle of the denominator, each
/// taken as a lag in [0, 1).
class CBiquadPhaseShift : public CBiquadFrequencyResponse
{
public:
    static const char* const TypeId;

    CBiquadPhaseShift() = default;
    CBiquadPhaseShift(const CBiquadPhaseShift&) = default;
    CBiquadPhaseShift& operator=(const CBiquadPhaseShift&) = default;
    ~CBiquadPhaseShift() override = default;

    const char* GetTypeId() const override { return TypeId; }
    float Evaluate(float frequency) const override;
    Math::IFunction* Clone() const override { return new CBiquadPhaseShift(*this); }
};

} // namespace Orvex::Audio::DSP::Algorithm
