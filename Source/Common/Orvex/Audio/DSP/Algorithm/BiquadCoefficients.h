#pragma once

#include "Orvex/Audio/DSP/Algorithm/SinCos.h"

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

/// The coefficients of up to `Length` consecutive samples of a ramp, one array
/// per coefficient, so that a loop of designs stores them in vector registers.
/// Thread: one at a time. Real-time safe: yes.
struct SBiquadCoefficientsRun
{
    static constexpr int Length = 64;

    double b0[Length];
    double b1[Length];
    double b2[Length];
    double c1[Length];
    double c2[Length];

    void Set(int i, const SBiquadCoefficients& k)
    {
        b0[i] = k.b0;
        b1[i] = k.b1;
        b2[i] = k.b2;
        c1[i] = k.c1;
        c2[i] = k.c2;
    }
    SBiquadCoefficients Get(int i) const { return SBiquadCoefficients{b0[i], b1[i], b2[i], c1[i], c2[i]}; }
};

/// The second-order designs of the equaliser's filters. Every design takes the
/// angular frequency w in radians per sample (2π·f / sample rate), or its sine
/// and cosine, and computes in double precision with one division; nothing is
/// range-checked. They are inline so that a loop over the positions of a ramp
/// can run them in vector registers.
/// Thread: any. Real-time safe: yes.
namespace BiquadDesign {

namespace Detail {

constexpr double InvSqrt2 = 0.7071067811865476;
constexpr double Sqrt2 = 1.4142135623730951;

/// The two Butterworth designs share their denominator; `high` picks the
/// numerator.
inline SBiquadCoefficients Pass(const SSinCos& w, bool high)
{
    const double alpha = w.sin * InvSqrt2;
    const double n = 1.0 / (1.0 + alpha);
    const double c = w.cos;
    SBiquadCoefficients k;
    if (high)
    {
        k.b0 = (1.0 + c) * 0.5 * n;
        k.b1 = (-1.0 - c) * n;
    }
    else
    {
        k.b0 = (1.0 - c) * 0.5 * n;
        k.b1 = (1.0 - c) * n;
    }
    k.b2 = k.b0;
    k.c1 = 2.0 * c * n;
    k.c2 = (alpha - 1.0) * n;
    return k;
}

/// The two shelves mirror each other: the low shelf is the high shelf with the
/// sign of every (A − 1)·cos w term turned, and of the b1 and c1 sums.
inline SBiquadCoefficients Shelf(const SSinCos& w, float s, bool high)
{
    const double a = static_cast<double>(s * s);
    const double c = w.cos;
    const double k = w.sin * Sqrt2 * static_cast<double>(s);
    const double sign = high ? 1.0 : -1.0;
    const double ap1 = a + 1.0;
    const double am1c = (a - 1.0) * c * sign;
    const double n = 1.0 / (ap1 - am1c + k);
    SBiquadCoefficients r;
    r.b0 = a * (ap1 + am1c + k) * n;
    r.b1 = -2.0 * sign * a * ((a - 1.0) + sign * ap1 * c) * n;
    r.b2 = a * (ap1 + am1c - k) * n;
    r.c1 = -2.0 * sign * ((a - 1.0) - sign * ap1 * c) * n;
    r.c2 = -(ap1 - am1c - k) * n;
    return r;
}

} // namespace Detail

/// Butterworth high pass (Q = 1/√2): −3.01 dB at w.
inline SBiquadCoefficients HighPass(const SSinCos& w)
{
    return Detail::Pass(w, true);
}
inline SBiquadCoefficients HighPass(double w)
{
    return HighPass(SinCos(w));
}

/// Butterworth low pass (Q = 1/√2): −3.01 dB at w.
inline SBiquadCoefficients LowPass(const SSinCos& w)
{
    return Detail::Pass(w, false);
}
inline SBiquadCoefficients LowPass(double w)
{
    return LowPass(SinCos(w));
}

/// Shelf of slope 1 reaching the amplitude A = s² towards half the sample rate;
/// `s` is the square root of the shelf amplitude, 10^(gain dB / 80), squared in
/// single precision.
inline SBiquadCoefficients HighShelf(const SSinCos& w, float s)
{
    return Detail::Shelf(w, s, true);
}
inline SBiquadCoefficients HighShelf(double w, float s)
{
    return HighShelf(SinCos(w), s);
}

/// The same shelf reaching A = s² towards 0 Hz.
inline SBiquadCoefficients LowShelf(const SSinCos& w, float s)
{
    return Detail::Shelf(w, s, false);
}
inline SBiquadCoefficients LowShelf(double w, float s)
{
    return LowShelf(SinCos(w), s);
}

/// Peak of amplitude A² at w; `h` is half the bandwidth value and sets
/// α = sin w · h directly; `a` is 10^(gain dB / 40). With n = 1 / (a + α) the
/// usual normalisation by 1 + α / a is a × n.
inline SBiquadCoefficients Peak(const SSinCos& w, double h, double a)
{
    const double alpha = w.sin * h;
    const double n = 1.0 / (a + alpha);
    const double an = a * n;
    SBiquadCoefficients k;
    k.b0 = (1.0 + alpha * a) * an;
    k.b1 = -2.0 * w.cos * an;
    k.b2 = (1.0 - alpha * a) * an;
    k.c1 = -k.b1;
    k.c2 = (alpha - a) * n;
    return k;
}
inline SBiquadCoefficients Peak(double w, double h, double a)
{
    return Peak(SinCos(w), h, a);
}

} // namespace BiquadDesign

} // namespace Orvex::Audio::DSP::Algorithm
