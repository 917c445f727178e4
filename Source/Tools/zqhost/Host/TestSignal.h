#pragma once

namespace ZQHost {

/// 2π, for the phases of the sines the test signals are made of.
constexpr double TwoPi = 6.283185307179586476925;

/// The built-in stereo test signal: a logarithmic sine sweep from 40 Hz to
/// 16 kHz over the whole length, at half full scale on the left, and at 0.35
/// with a steady 440 Hz tone of 0.15 on the right, so that the mid and the
/// side channel both carry sound. Every sample is computed from its own frame
/// number, so any block size gives the same signal.
/// Thread: one at a time. Real-time safe: yes. Units: frames, frames per second.
class CTestSignal
{
public:
    static constexpr int Channels = 2;

    CTestSignal(int sampleRate, long long lengthFrames);

    /// Writes the next `frames` frames, interleaved left then right, into
    /// `samples` (room for `frames` × 2 floats); past the length, silence.
    void Fill(float* samples, long frames);

private:
    double m_SampleRate;
    long long m_LengthFrames;
    long long m_Position = 0;
};

} // namespace ZQHost
