#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"

#include <memory>
#include <vector>

namespace Orvex::Tests {

/// Channels of plain float buffers seen as a vector of streams, as the host
/// adapter hands them to a filter: `channels` buffers of `samples` floats, all
/// set to `fill`. Build it before an allocation scope; using it allocates
/// nothing.
class CStreamBuffers
{
public:
    CStreamBuffers(int channels, int samples, float fill = 0.0f)
        : m_Samples(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(samples), fill)),
          m_Streams(new Audio::DSP::CAudioStream[static_cast<size_t>(channels)]),
          m_Vector(channels, m_Streams.get(), false)
    {
        for (int c = 0; c < channels; ++c)
            m_Streams[c].SetBuffer(m_Samples[c].data(), samples, 1);
    }

    Audio::DSP::CAudioStreams& Streams() { return m_Vector; }
    float& At(int channel, int index) { return m_Samples[channel][index]; }
    const std::vector<float>& Channel(int channel) const { return m_Samples[channel]; }

    void Fill(float value)
    {
        for (auto& channel : m_Samples)
            for (float& sample : channel)
                sample = value;
    }

private:
    std::vector<std::vector<float>> m_Samples;
    std::unique_ptr<Audio::DSP::CAudioStream[]> m_Streams;
    Audio::DSP::CAudioStreams m_Vector;
};

} // namespace Orvex::Tests
