#pragma once

#include "Platform/HostSDK/Plugin/EffectMIDINode.h"

/// The SDK's MIDI output node: hands the plug-in's MIDI events of a block to
/// the host. Thread and ownership as `CEffectMIDINode`.
class CEffectMIDIRTASBufferedOutputNode : public CEffectMIDINode
{
public:
    CEffectMIDIRTASBufferedOutputNode(CEffectProcessMIDI* owner, std::int32_t bufferSize, const char* name);

    /// Opens the node (see `CEffectMIDINode::Open`).
    SDKResult Initialize(std::uint16_t channelMask);
    /// Sends `event` with the current block. kSDKErrorNotReady when the node is
    /// not open, no block is rendering or the host takes no MIDI out of it;
    /// kSDKErrorBadArgument for an event of 0 or more than 8 bytes or a channel
    /// message outside the mask; kSDKErrorNoRoom once the block holds
    /// kSDKMaxMIDIEventsPerBlock events (or the host's room is full).
    /// Thread: audio. Real-time safe: yes.
    SDKResult PostEvent(const SDKMIDIEvent& event);
};
