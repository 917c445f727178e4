/*
 * Feeds the host instance silent input, one block per `Render` call. `QueueMIDI` collects
 * three-byte messages that the next `Render` passes along with the audio and then drops.
 */
#include "Tools/zqhost/Editor/SilentBlocks.h"

#include <algorithm>

namespace ZQHost {

CSilentBlocks::CSilentBlocks(Platform::HostSDK::CHostInstance& host, int channels, std::int32_t frames)
    : m_Host(host), m_Channels(channels), m_Frames(frames), m_Inputs(channels, frames), m_Outputs(channels, frames)
{
}

void CSilentBlocks::Render()
{
    // The plug-in may process in place: the inputs are silenced anew each block.
    for (int channel = 0; channel < m_Channels; ++channel)
        std::fill(m_Inputs.GetChannels()[channel], m_Inputs.GetChannels()[channel] + m_Frames, 0.0f);
    m_Host.Render(m_Inputs.GetChannels(), m_Outputs.GetChannels(), m_Frames, m_MIDI.data(),
                  static_cast<std::int32_t>(m_MIDI.size()));
    // Without this the same messages would be sent again with the next block. Clearing keeps the
    // vector's capacity for later messages.
    m_MIDI.clear();
}

void CSilentBlocks::QueueMIDI(unsigned char status, unsigned char data1, unsigned char data2)
{
    SDKMIDIEvent event{};
    event.length = 3;
    event.bytes[0] = status;
    event.bytes[1] = data1;
    event.bytes[2] = data2;
    m_MIDI.push_back(event);
}

} // namespace ZQHost
