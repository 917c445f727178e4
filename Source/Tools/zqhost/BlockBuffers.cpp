/*
 * Holds one block of audio frame after frame and channel after channel, and copies between the
 * two. The interleaved side may have more frames and another channel count than the planar side,
 * so each copy takes a start frame that applies to the interleaved side only.
 */
#include "BlockBuffers.h"

#include <algorithm>
#include <cmath>

namespace ZQHost {

// A negative `interleavedChannels` means the same count as `channels`. With 2 channels, 256
// frames, 1024 interleaved frames and 1 interleaved channel, the layouts hold 1024 and 512
// samples.
CBlockBuffers::CBlockBuffers(int channels, long frames, long interleavedFrames, int interleavedChannels)
    : m_InterleavedFrames(std::max(frames, interleavedFrames)),
      m_InterleavedChannels(static_cast<std::size_t>(interleavedChannels < 0 ? channels : interleavedChannels)),
      m_Interleaved(m_InterleavedChannels * static_cast<std::size_t>(m_InterleavedFrames)),
      m_Planar(static_cast<std::size_t>(channels) * static_cast<std::size_t>(frames))
{
    // These pointers reach into m_Planar, so it must not be resized afterwards.
    for (std::size_t channel = 0; channel < static_cast<std::size_t>(channels); ++channel)
        m_Channels.push_back(m_Planar.data() + channel * static_cast<std::size_t>(frames));
}

void CBlockBuffers::Deinterleave(long firstFrame, long frames)
{
    const std::size_t stride = m_InterleavedChannels;
    const float* source = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    for (std::size_t channel = 0; channel < m_Channels.size(); ++channel)
    {
        // A single interleaved channel feeds every planar channel.
        const std::size_t from = stride == 1 ? 0 : channel;
        float* target = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[frame] = source[static_cast<std::size_t>(frame) * stride + from];
    }
}

void CBlockBuffers::Interleave(long firstFrame, long frames)
{
    const std::size_t stride = m_InterleavedChannels;
    float* target = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    // Planar channels beyond the stride are dropped; interleaved channels beyond the planar ones
    // keep their old samples.
    for (std::size_t channel = 0; channel < std::min(stride, m_Channels.size()); ++channel)
    {
        const float* source = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[static_cast<std::size_t>(frame) * stride + channel] = source[frame];
    }
}

long CBlockBuffers::ReplaceNonFinite(long frames)
{
    long replaced = 0;
    // Counts samples from the start of the interleaved layout, not from a first frame.
    const std::size_t count = static_cast<std::size_t>(frames) * m_InterleavedChannels;
    for (std::size_t index = 0; index < count; ++index)
        if (!std::isfinite(m_Interleaved[index]))
        {
            m_Interleaved[index] = 0.0f;
            ++replaced;
        }
    return replaced;
}

} // namespace ZQHost
