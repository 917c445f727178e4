/*
 * Generates the test signals sample by sample. The position and the random generator carry over
 * between Fill calls, so a signal runs on across blocks.
 */
#include "Tools/zqhost/Validate/ValidateSignal.h"

#include <algorithm>

namespace ZQHost {

namespace {

constexpr int SquareFrequency = 1000;
constexpr int ImpulsesPerSecond = 4;

} // namespace

const char* GetValidateSignalName(EValidateSignal signal)
{
    switch (signal)
    {
    case EValidateSignal::Silence:
        return "silence";
    case EValidateSignal::Noise:
        return "noise";
    case EValidateSignal::Square:
        return "square wave";
    case EValidateSignal::Impulse:
        return "impulses";
    }
    return "?";
}

// Both periods are whole frames: at 44100 the square's half period is 44100 / 2000 = 22 frames,
// and impulses come 11025 frames apart. The lower limit of 1 keeps NextSample from dividing by
// zero at very low rates.
CValidateSignal::CValidateSignal(EValidateSignal signal, int sampleRate, std::uint32_t seed)
    : m_Signal(signal), m_SquareHalfPeriod(std::max(1, sampleRate / (2 * SquareFrequency))),
      m_ImpulsePeriod(std::max(1, sampleRate / ImpulsesPerSecond)), m_Random(seed)
{
}

void CValidateSignal::Fill(float* const* channels, int channelCount, long frames)
{
    // Frames are the outer loop, so the order of noise draws does not depend on how the signal is
    // cut into blocks.
    for (long frame = 0; frame < frames; ++frame, ++m_Position)
        for (int channel = 0; channel < channelCount; ++channel)
            channels[channel][frame] = NextSample(channel);
}

float CValidateSignal::NextSample(int channel)
{
    switch (m_Signal)
    {
    case EValidateSignal::Silence:
        return 0.0f;
    case EValidateSignal::Noise:
        return m_Noise(m_Random);
    case EValidateSignal::Square:
        // The channels a quarter period apart, so both mid and side carry it.
        return ((m_Position + channel * (m_SquareHalfPeriod / 2)) / m_SquareHalfPeriod) % 2 == 0 ? 1.0f : -1.0f;
    case EValidateSignal::Impulse:
        return m_Position % m_ImpulsePeriod == 0 ? 1.0f : 0.0f;
    }
    return 0.0f;
}

} // namespace ZQHost
