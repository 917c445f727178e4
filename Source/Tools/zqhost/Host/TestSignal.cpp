/*
 * Computes the stereo test signal block by block; m_Position carries the frame number from one
 * Fill to the next.
 */
#include "Tools/zqhost/Host/TestSignal.h"

#include <cmath>

namespace ZQHost {

namespace {

constexpr double SweepStartHz = 40.0;
constexpr double SweepEndHz = 16000.0;
constexpr double ToneHz = 440.0;

} // namespace

CTestSignal::CTestSignal(int sampleRate, long long lengthFrames)
    : m_SampleRate(sampleRate), m_LengthFrames(lengthFrames)
{
}

void CTestSignal::Fill(float* samples, long frames)
{
    // A length of 0 gives 0 seconds, but the division by it below is reached only for positions
    // within the length.
    const double seconds = static_cast<double>(m_LengthFrames) / m_SampleRate;
    const double logRatio = std::log(SweepEndHz / SweepStartHz);
    for (long i = 0; i < frames; ++i, ++m_Position)
    {
        float left = 0.0f;
        float right = 0.0f;
        if (m_Position < m_LengthFrames)
        {
            // The phase of an exponential sweep is the integral of its
            // frequency, f0 · exp(t / T · ln(f1 / f0)).
            const double t = static_cast<double>(m_Position) / m_SampleRate;
            // The phase starts at 0 and the frequency grows by equal ratios in equal times:
            // halfway it is 40 · √400 = 800 Hz.
            const double sweepPhase =
                TwoPi * SweepStartHz * seconds / logRatio * (std::exp(t / seconds * logRatio) - 1.0);
            const double sweep = std::sin(sweepPhase);
            left = static_cast<float>(0.5 * sweep);
            // The two amplitudes add up to at most 0.5, the left channel's peak.
            right = static_cast<float>(0.35 * sweep + 0.15 * std::sin(TwoPi * ToneHz * t));
        }
        samples[2 * i] = left;
        samples[2 * i + 1] = right;
    }
}

} // namespace ZQHost
