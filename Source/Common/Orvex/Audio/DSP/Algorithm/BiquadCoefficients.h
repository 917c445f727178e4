#pragma once

namespace Orvex::Audio::DSP::Algorithm {

/// The five coefficients of one second-order section, normalised so that the
/// section computes
///     y[n] = b0·x[n] + b1·x[n−1] + b2·x[n−2] + c1·y[n−1] + c2·y[n−2]
/// and its transfer function is H(z) = (b0 + b1·z⁻¹ + b2·z⁻²) / (1 − c1·z⁻¹ − c2·z⁻²).
/// The feedback pair is kept with the sign the recursion adds: a design
/// (B0 + B1·z⁻¹ + B2·z⁻²) / (A0 + A1·z⁻¹ + A2·z⁻²) is stored as b = B / A0,
/// c1 = −A1 / A0, c2 = −A2 / A0. All zero is a section that outputs silence.
/// Thread: any. Real-time safe: yes.
struct SBiquadCoefficients
{
    double b0 = 0.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double c1 = 0.0;
    double c2 = 0.0;

    /// Exact comparison: any change, however small, counts.
    bool operator==(const SBiquadCoefficients& other) const
    {
        return b0 == other.b0 && b1 == other.b1 && b2 == other.b2 && c1 == other.c1 && c2 == other.c2;
    }
    bool operator!=(const SBiquadCoefficients& other) const { return !(*this == other); }
};

/// The second-order designs of the equaliser's filters. Every design takes the
/// angular frequency w in radians per sample (2π·f / sample rate) and computes
/// in double precision; nothing is range-checked.
/// Thread: any. Real-time safe: yes (one sine and one cosine each).
namespace BiquadDesign {

/// Butterworth high pass (Q = 1/√2): −3.01 dB at w.
SBiquadCoefficients HighPass(double w);
/// Butterworth low pass (Q = 1/√2): −3.01 dB at w.
SBiquadCoefficients LowPass(double w);
/// Shelf of slope 1 reaching the amplitude A = s² towards half the sample rate;
/// `s` is the square root of the shelf amplitude, 10^(gain dB / 80), squared in
/// single precision.
SBiquadCoefficients HighShelf(double w, float s);
/// The same shelf reaching A = s² towards 0 Hz.
SBiquadCoefficients LowShelf(double w, float s);
/// Peak of amplitude A² at w; `h` is half the bandwidth value and sets
/// α = sin w · h directly; `a` is 10^(gain dB / 40).
SBiquadCoefficients Peak(double w, double h, double a);

} // namespace BiquadDesign

} // namespace Orvex::Audio::DSP::Algorithm
