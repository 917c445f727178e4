#pragma once

#include <cstddef>
#include <vector>

namespace ZQHost {

/// Audio in the two layouts the host moves it between: frame after frame as
/// sound files hold it, and channel after channel as the plug-in's render call
/// takes it. The interleaved side may hold several blocks, so that a file is
/// read and written in fewer, larger transfers than the blocks rendered, and
/// it may hold a single channel that feeds every channel of the other side (a
/// mono file into a stereo plug-in).
/// Thread: one at a time. Real-time safe: yes once made (allocates in the
/// constructor). Units: frames.
class CBlockBuffers
{
public:
    /// Room for one block of `frames` frames of `channels` channels per
    /// channel, and for `interleavedFrames` frames (at least `frames`) of
    /// `interleavedChannels` channels (1, or -1 for `channels`) interleaved.
    CBlockBuffers(int channels, long frames, long interleavedFrames = 0, int interleavedChannels = -1);

    /// Frame after frame. Ownership: the buffers'.
    float* GetInterleaved() { return m_Interleaved.data(); }
    /// One pointer per channel. Ownership: the buffers'.
    float* const* GetChannels() { return m_Channels.data(); }
    long GetInterleavedFrames() const { return m_InterleavedFrames; }

    /// Copies `frames` interleaved frames from `firstFrame` on into the
    /// channels' first `frames` frames, each sample that is not a finite
    /// number (NaN, an infinity) as 0; returns how many interleaved samples
    /// were not. The interleaved side stays as it was.
    long DeinterleaveFinite(long firstFrame, long frames);
    /// Copies the channels' first `frames` frames into the interleaved layout
    /// from `firstFrame` on.
    void Interleave(long firstFrame, long frames);

private:
    long m_InterleavedFrames;
    std::size_t m_InterleavedChannels;
    std::vector<float> m_Interleaved;
    std::vector<float> m_Planar;
    std::vector<float*> m_Channels;
};

} // namespace ZQHost
