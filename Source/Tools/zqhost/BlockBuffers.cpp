#include "BlockBuffers.h"

#include <algorithm>

namespace ZQHost {

CBlockBuffers::CBlockBuffers(int channels, long frames, long interleavedFrames)
    : m_InterleavedFrames(std::max(frames, interleavedFrames))
    , m_Interleaved(static_cast<std::size_t>(channels) * static_cast<std::size_t>(m_InterleavedFrames))
    , m_Planar(static_cast<std::size_t>(channels) * static_cast<std::size_t>(frames))
{
    for (std::size_t channel = 0; channel < static_cast<std::size_t>(channels); ++channel)
        m_Channels.push_back(m_Planar.data() + channel * static_cast<std::size_t>(frames));
}

void CBlockBuffers::Deinterleave(long firstFrame, long frames)
{
    const std::size_t stride = m_Channels.size();
    const float* source = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    for (std::size_t channel = 0; channel < stride; ++channel)
    {
        float* target = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[frame] = source[static_cast<std::size_t>(frame) * stride + channel];
    }
}

void CBlockBuffers::Interleave(long firstFrame, long frames)
{
    const std::size_t stride = m_Channels.size();
    float* target = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    for (std::size_t channel = 0; channel < stride; ++channel)
    {
        const float* source = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[static_cast<std::size_t>(frame) * stride + channel] = source[frame];
    }
}

} // namespace ZQHost
