#pragma once

#include <cstdint>
#include <random>

namespace ZQHost {

/// The input signals the validation feeds the plug-in.
enum class EValidateSignal
{
    Silence,
    Noise,  ///< uniform white noise at full scale, independent per channel
    Square, ///< a full-scale square wave of about 1 kHz
    Impulse ///< a full-scale sample every quarter second, silence between
};

/// The signals in the order the validation runs them.
constexpr EValidateSignal ValidateSignals[] = {EValidateSignal::Silence, EValidateSignal::Noise,
                                               EValidateSignal::Square, EValidateSignal::Impulse};

/// "silence", "noise", "square wave" or "impulses".
const char* GetValidateSignalName(EValidateSignal signal);

/// One of the input signals, generated block after block from frame 0 on;
/// the same seed gives the same noise.
/// Thread: one at a time. Real-time safe: yes. Units: frames, frames per second.
class CValidateSignal
{
public:
    CValidateSignal(EValidateSignal signal, int sampleRate, std::uint32_t seed);

    /// Writes the next `frames` frames into `channelCount` buffers of at least
    /// that many samples. Ownership: the buffers stay the caller's.
    void Fill(float* const* channels, int channelCount, long frames);

private:
    float NextSample(int channel);

    EValidateSignal m_Signal;
    long m_SquareHalfPeriod;
    long m_ImpulsePeriod;
    long long m_Position = 0;
    std::mt19937 m_Random;
    std::uniform_real_distribution<float> m_Noise{-1.0f, 1.0f};
};

} // namespace ZQHost
