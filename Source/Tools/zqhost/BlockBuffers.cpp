#include "BlockBuffers.h"

namespace ZQHost {

CBlockBuffers::CBlockBuffers(int channels, long frames)
    : m_Interleaved(static_cast<std::size_t>(channels) * static_cast<std::size_t>(frames))
    , m_Planar(m_Interleaved.size())
{
    for (std::size_t channel = 0; channel < static_cast<std::size_t>(channels); ++channel)
        m_Channels.push_back(m_Planar.data() + channel * static_cast<std::size_t>(frames));
}

void CBlockBuffers::Deinterleave(long frames)
{
    for (std::size_t channel = 0; channel < m_Channels.size(); ++channel)
        for (long frame = 0; frame < frames; ++frame)
            m_Channels[channel][frame] = m_Interleaved[Index(frame, channel)];
}

void CBlockBuffers::Interleave(long frames)
{
    for (std::size_t channel = 0; channel < m_Channels.size(); ++channel)
        for (long frame = 0; frame < frames; ++frame)
            m_Interleaved[Index(frame, channel)] = m_Channels[channel][frame];
}

std::size_t CBlockBuffers::Index(long frame, std::size_t channel) const
{
    return static_cast<std::size_t>(frame) * m_Channels.size() + channel;
}

} // namespace ZQHost
