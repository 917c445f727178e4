#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"

#include <cmath>

namespace Orvex::Audio::DSP::Algorithm::BiquadDesign {

namespace {

constexpr double InvSqrt2 = 0.7071067811865476;
constexpr double Sqrt2 = 1.4142135623730951;

/// The two Butterworth designs share their denominator; `high` picks the
/// numerator.
SBiquadCoefficients Pass(double w, bool high)
{
    const double alpha = std::sin(w) * InvSqrt2;
    const double n = 1.0 / (1.0 + alpha);
    const double c = std::cos(w);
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
SBiquadCoefficients Shelf(double w, float s, bool high)
{
    const double a = static_cast<double>(s * s);
    const double c = std::cos(w);
    const double k = std::sin(w) * Sqrt2 * static_cast<double>(s);
    const double sign = high ? 1.0 : -1.0;
    const double ap1 = a + 1.0;
    const double am1c = (a - 1.0) * c * sign;
    const double a0 = ap1 - am1c + k;
    SBiquadCoefficients r;
    r.b0 = a * (ap1 + am1c + k) / a0;
    r.b1 = -2.0 * sign * a * ((a - 1.0) + sign * ap1 * c) / a0;
    r.b2 = a * (ap1 + am1c - k) / a0;
    r.c1 = -2.0 * sign * ((a - 1.0) - sign * ap1 * c) / a0;
    r.c2 = -(ap1 - am1c - k) / a0;
    return r;
}

} // namespace

SBiquadCoefficients HighPass(double w)
{
    return Pass(w, true);
}

SBiquadCoefficients LowPass(double w)
{
    return Pass(w, false);
}

SBiquadCoefficients HighShelf(double w, float s)
{
    return Shelf(w, s, true);
}

SBiquadCoefficients LowShelf(double w, float s)
{
    return Shelf(w, s, false);
}

SBiquadCoefficients Peak(double w, double h, double a)
{
    const double alpha = std::sin(w) * h;
    const double n = 1.0 / (1.0 + alpha / a);
    SBiquadCoefficients k;
    k.b0 = (1.0 + alpha * a) * n;
    k.b1 = -2.0 * std::cos(w) * n;
    k.b2 = (1.0 - alpha * a) * n;
    k.c1 = -k.b1;
    k.c2 = (alpha / a - 1.0) * n;
    return k;
}

} // namespace Orvex::Audio::DSP::Algorithm::BiquadDesign
