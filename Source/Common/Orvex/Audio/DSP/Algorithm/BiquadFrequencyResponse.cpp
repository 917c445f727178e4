/*
 * Evaluates the steady-state response of one second-order section from its five coefficients, as
 * two functions of frequency: linear gain and phase lag in turns. Both put z = e^(jθ) into the
 * transfer function and work on numerator and denominator separately. The coefficients and the
 * inverse sample rate are saved and restored by name, and both classes are registered as functions
 * during static initialisation.
 */
#include "Orvex/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"

#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/Serialization/ItemWriter.h"
#include "Orvex/Math/FunctionRegistration.h"

#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

const char* const CBiquadGain::TypeId = "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}";
const char* const CBiquadPhaseShift::TypeId = "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}";

namespace {

const bool s_GainRegistered = Math::RegisterFunctionClass<CBiquadGain, Math::IFunction>();
const bool s_PhaseShiftRegistered = Math::RegisterFunctionClass<CBiquadPhaseShift, Math::IFunction>();

constexpr double TwoPi = 6.283185307179586;

/// The lag of the complex number re − j·negIm as a fraction of a turn, in
/// [0, 1); 0 for the number 0.
double LagInTurns(double re, double negIm)
{
    const double magnitude = std::sqrt(negIm * negIm + re * re);
    if (magnitude == 0.0)
        return 0.0;
    // acos covers only half a turn, so the sign of negIm picks the half: re = 0 gives 0.25 for
    // negIm = 1 and 0.75 for negIm = −1.
    const double turns = std::acos(re / magnitude) / TwoPi;
    return negIm >= 0.0 ? turns : 1.0 - turns;
}

} // namespace

bool CBiquadFrequencyResponse::Serialize(Serialization::IWriteDataStream& stream) const
{
    Serialization::CItemWriter write(stream);
    // These names must match those in DeSerialize. The output pair keeps the sign the recursion
    // adds.
    write("inputCoeff0", m_Coefficients.b0);
    write("inputCoeff1", m_Coefficients.b1);
    write("inputCoeff2", m_Coefficients.b2);
    write("outputCoeff1", m_Coefficients.c1);
    write("outputCoeff2", m_Coefficients.c2);
    write("invSampleRate", m_InvSampleRate);
    return write.AllWritten();
}

bool CBiquadFrequencyResponse::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool read = stream.Read("inputCoeff0", m_Coefficients.b0);
    // The call stands before `&& read` so that a failed field does not short-circuit the later
    // ones; fields already read keep their new values.
    read = stream.Read("inputCoeff1", m_Coefficients.b1) && read;
    read = stream.Read("inputCoeff2", m_Coefficients.b2) && read;
    read = stream.Read("outputCoeff1", m_Coefficients.c1) && read;
    read = stream.Read("outputCoeff2", m_Coefficients.c2) && read;
    return stream.Read("invSampleRate", m_InvSampleRate) && read;
}

float CBiquadGain::Evaluate(float frequency) const
{
    const double t = ToNormalizedFrequency(frequency);
    // t counts turns per sample, so 0.5 is half the sample rate, which is itself still evaluated.
    if (t > 0.5)
        return 0.0f;
    const double theta = TwoPi * t;
    const double cos1 = std::cos(theta);
    const double sin1 = std::sin(theta);
    const double cos2 = std::cos(2.0 * theta);
    const double sin2 = std::sin(2.0 * theta);
    const SBiquadCoefficients& k = GetCoefficients();
    const double nr = k.b0 + k.b1 * cos1 + k.b2 * cos2;
    const double ni = k.b1 * sin1 + k.b2 * sin2;
    const double dr = 1.0 - k.c1 * cos1 - k.c2 * cos2;
    // The denominator is dr + j·di, the numerator nr − j·ni; the magnitudes ignore that difference
    // in sign.
    const double di = k.c1 * sin1 + k.c2 * sin2;
    return static_cast<float>(std::sqrt(nr * nr + ni * ni) / std::sqrt(dr * dr + di * di));
}

float CBiquadPhaseShift::Evaluate(float frequency) const
{
    const double t = ToNormalizedFrequency(frequency);
    if (t > 0.5)
        return 0.0f;
    // The angle is rounded to float before its sines are taken, as the
    // published curves always were.
    const double theta = static_cast<float>(TwoPi * t);
    const double cos1 = std::cos(theta);
    const double sin1 = std::sin(theta);
    const double cos2 = std::cos(2.0 * theta);
    const double sin2 = std::sin(2.0 * theta);
    const SBiquadCoefficients& k = GetCoefficients();
    const double numeratorLag = LagInTurns(k.b0 + k.b1 * cos1 + k.b2 * cos2, k.b1 * sin1 + k.b2 * sin2);
    // Negated because LagInTurns expects the negative imaginary part.
    const double denominatorLag = LagInTurns(1.0 - k.c1 * cos1 - k.c2 * cos2, -(k.c1 * sin1 + k.c2 * sin2));
    // Positive means the output lags. The difference is not wrapped: a pure one-sample delay (b1 =
    // 1, the rest 0) gives 0.25 at t = 0.25.
    return static_cast<float>(numeratorLag - denominatorLag);
}

} // namespace Orvex::Audio::DSP::Algorithm
