#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace PluginsFilters::Tests {

constexpr double Pi = 3.14159265358979323846;

/// One bin of the discrete-time Fourier transform of `length` samples from
/// `first` on: the sum of signal[first + n] e^(-j w n), `w` in radians per sample.
template <class T>
std::complex<double> SpectrumAt(const std::vector<T>& signal, size_t first, size_t length, double w)
{
    std::complex<double> sum = 0.0;
    for (size_t n = 0; n < length; ++n)
        sum += static_cast<double>(signal[first + n]) * std::polar(1.0, -w * static_cast<double>(n));
    return sum;
}

/// The amplitude of a sinusoid of `w` radians per sample that fits a whole
/// number of periods into the `length` samples from `first` on.
template <class T>
double ToneAmplitude(const std::vector<T>& signal, size_t first, size_t length, double w)
{
    return 2.0 * std::abs(SpectrumAt(signal, first, length, w)) / static_cast<double>(length);
}

inline double ToDecibels(double amplitude)
{
    return 20.0 * std::log10(amplitude);
}

} // namespace PluginsFilters::Tests
