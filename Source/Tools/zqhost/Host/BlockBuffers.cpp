#include "Tools/zqhost/Host/BlockBuffers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ZQHost {

namespace {

/// `sample`, or 0 where it is not a finite number (NaN, an infinity), which
/// `replaced` then counts. Tested and cleared on the sample's bits without a
/// branch, so that the loops around it run several samples at a time.
inline float FiniteOrZero(float sample, std::uint32_t& replaced)
{
    constexpr std::uint32_t ExponentBits = 0x7F800000u;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    const std::uint32_t notFinite = (bits & ExponentBits) == ExponentBits ? 1u : 0u;
    replaced += notFinite;
    bits &= notFinite - 1u;
    float finite = 0.0f;
    std::memcpy(&finite, &bits, sizeof finite);
    return finite;
}

/// Deinterleaves `frames` frames of `Channels` channels, frame after frame:
/// a whole frame in and one sample out to each channel, which the compiler
/// turns into shuffles of several frames at once.
template <std::size_t Channels>
long DeinterleaveFramesFinite(const float* source, float* const* channels, long frames)
{
    float* targets[Channels];
    std::copy(channels, channels + Channels, targets);
    std::uint32_t replaced = 0;
    for (long frame = 0; frame < frames; ++frame)
        for (std::size_t channel = 0; channel < Channels; ++channel)
            targets[channel][frame] =
                FiniteOrZero(source[static_cast<std::size_t>(frame) * Channels + channel], replaced);
    return replaced;
}

/// The reverse: one sample of each channel in, a whole frame out.
template <std::size_t Channels>
void InterleaveFrames(const float* const* channels, float* target, long frames)
{
    const float* sources[Channels];
    std::copy(channels, channels + Channels, sources);
    for (long frame = 0; frame < frames; ++frame)
        for (std::size_t channel = 0; channel < Channels; ++channel)
            target[static_cast<std::size_t>(frame) * Channels + channel] = sources[channel][frame];
}

} // namespace

CBlockBuffers::CBlockBuffers(int channels, long frames, long interleavedFrames, int interleavedChannels)
    : m_InterleavedFrames(std::max(frames, interleavedFrames)),
      m_InterleavedChannels(static_cast<std::size_t>(interleavedChannels < 0 ? channels : interleavedChannels)),
      m_Interleaved(m_InterleavedChannels * static_cast<std::size_t>(m_InterleavedFrames)),
      m_Planar(static_cast<std::size_t>(channels) * static_cast<std::size_t>(frames))
{
    for (std::size_t channel = 0; channel < static_cast<std::size_t>(channels); ++channel)
        m_Channels.push_back(m_Planar.data() + channel * static_cast<std::size_t>(frames));
}

long CBlockBuffers::DeinterleaveFinite(long firstFrame, long frames)
{
    const std::size_t stride = m_InterleavedChannels;
    const float* source = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    if (m_Channels.empty())
        return 0;
    if (stride == 1)
    {
        // One channel feeds them all: its samples are checked once and copied.
        const long replaced = DeinterleaveFramesFinite<1>(source, m_Channels.data(), frames);
        for (std::size_t channel = 1; channel < m_Channels.size(); ++channel)
            std::copy(m_Channels[0], m_Channels[0] + frames, m_Channels[channel]);
        return replaced;
    }
    if (stride == 2 && m_Channels.size() == 2)
        return DeinterleaveFramesFinite<2>(source, m_Channels.data(), frames);
    std::uint32_t replaced = 0;
    for (std::size_t channel = 0; channel < m_Channels.size(); ++channel)
    {
        float* target = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[frame] = FiniteOrZero(source[static_cast<std::size_t>(frame) * stride + channel], replaced);
    }
    return replaced;
}

void CBlockBuffers::Interleave(long firstFrame, long frames)
{
    const std::size_t stride = m_InterleavedChannels;
    float* target = m_Interleaved.data() + static_cast<std::size_t>(firstFrame) * stride;
    if (stride == 2 && m_Channels.size() == 2)
    {
        InterleaveFrames<2>(m_Channels.data(), target, frames);
        return;
    }
    for (std::size_t channel = 0; channel < std::min(stride, m_Channels.size()); ++channel)
    {
        const float* source = m_Channels[channel];
        for (long frame = 0; frame < frames; ++frame)
            target[static_cast<std::size_t>(frame) * stride + channel] = source[frame];
    }
}

} // namespace ZQHost
