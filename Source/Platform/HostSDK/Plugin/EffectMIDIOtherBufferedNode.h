#pragma once

#include "Platform/HostSDK/Plugin/EffectMIDINode.h"

/// The SDK's MIDI input node: collects the host's MIDI events of each block
/// that fall on its channels into the plug-in's event buffer.
/// Thread and ownership as `CEffectMIDINode`.
class CEffectMIDIOtherBufferedNode : public CEffectMIDINode
{
public:
    /// `eventBuffer`: the plug-in's buffer of kSDKMaxMIDIEventsPerBlock events,
    /// borrowed for the node's life; the node never writes more entries.
    CEffectMIDIOtherBufferedNode(CEffectProcessMIDI* owner, std::int32_t bufferSize, const char* name,
                                 SDKMIDIEvent* eventBuffer);

    /// Opens the node (see `CEffectMIDINode::Open`); with `passSystemMessages`
    /// the node also collects messages without channel (status 0xF0 and above).
    SDKResult Initialize(std::uint16_t channelMask, bool passSystemMessages);
    /// Copies the current block's events, in block order, that lie within the
    /// first `frames` samples and pass the mask into the event buffer. Returns
    /// kSDKNoError, or kSDKErrorNotReady (nothing read) when the node is not open,
    /// no block is rendering, or the node's size value differs from the
    /// instance's; kSDKErrorBadArgument when `blockPosition` is not the
    /// current block's. Thread: audio. Real-time safe: yes.
    SDKResult ReadEvents(std::uint32_t blockPosition, std::int32_t frames);
    /// Events written by the last successful `ReadEvents` (0 before).
    std::int32_t GetEventCount() const { return m_EventCount; }

private:
    SDKMIDIEvent* m_EventBuffer;
    bool m_PassSystemMessages = false;
    std::int32_t m_EventCount = 0;
};
