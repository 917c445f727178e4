#pragma once

#include <cstddef>
#include <vector>

namespace ZQHost {

/// One block of audio in the two layouts the host moves it between: frame
/// after frame as sound files hold it, and channel after channel as the
/// plug-in's render call takes it.
/// Thread: one at a time. Real-time safe: yes once made (allocates in the
/// constructor). Units: frames.
class CBlockBuffers
{
public:
    /// Room for `frames` frames of `channels` channels in each layout.
    CBlockBuffers(int channels, long frames);

    /// Frame after frame. Ownership: the buffers'.
    float* GetInterleaved() { return m_Interleaved.data(); }
    /// One pointer per channel. Ownership: the buffers'.
    float* const* GetChannels() { return m_Channels.data(); }

    /// Copies the first `frames` frames from the interleaved layout into the channels.
    void Deinterleave(long frames);
    /// Copies the first `frames` frames from the channels into the interleaved layout.
    void Interleave(long frames);

private:
    std::size_t Index(long frame, std::size_t channel) const;

    std::vector<float> m_Interleaved;
    std::vector<float> m_Planar;
    std::vector<float*> m_Channels;
};

} // namespace ZQHost
