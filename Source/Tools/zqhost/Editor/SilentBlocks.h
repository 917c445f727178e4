#pragma once

#include "Tools/zqhost/Host/BlockBuffers.h"

#include "Platform/HostSDK/Host/HostInstance.h"

#include <cstdint>
#include <vector>

namespace ZQHost {

/// The host's audio while the editor is open: blocks of silence, which hand
/// the plug-in's edits back to it as a running host does, and carry the MIDI
/// messages queued since the last block to the instance.
/// Thread: one thread at a time (the one that renders also queues).
/// Real-time safe: `Render` yes; `QueueMIDI` no (the queue grows).
/// Ownership: borrows the host instance, which must outlive the blocks.
/// Units: frames.
class CSilentBlocks
{
public:
    /// Blocks of `frames` frames in each of `channels` channels.
    CSilentBlocks(Platform::HostSDK::CHostInstance& host, int channels, std::int32_t frames);

    /// Renders one block of silence with the queued MIDI messages.
    void Render();

    /// `status`, `data1` and `data2` reach the instance at the start of the next block.
    void QueueMIDI(unsigned char status, unsigned char data1, unsigned char data2);

private:
    Platform::HostSDK::CHostInstance& m_Host;
    int m_Channels;
    std::int32_t m_Frames;
    CBlockBuffers m_Inputs;
    CBlockBuffers m_Outputs;
    std::vector<SDKMIDIEvent> m_MIDI;
};

} // namespace ZQHost
