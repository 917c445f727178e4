/*
 * Filters the owner's MIDI input for the current block into the plug-in's buffer. The node must be
 * open, and each successful read replaces the previous one.
 */
#include "Platform/HostSDK/Plugin/EffectMIDIOtherBufferedNode.h"

#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(CEffectProcessMIDI* owner, std::int32_t bufferSize,
                                                           const char* name, SDKMIDIEvent* eventBuffer)
    : CEffectMIDINode(owner, bufferSize, name, false), m_EventBuffer(eventBuffer)
{
}

SDKResult CEffectMIDIOtherBufferedNode::Initialize(std::uint16_t channelMask, bool passSystemMessages)
{
    if (m_EventBuffer == nullptr)
        return kSDKErrorBadArgument;
    m_PassSystemMessages = passSystemMessages;
    return Open(channelMask);
}

SDKResult CEffectMIDIOtherBufferedNode::ReadEvents(std::uint32_t blockPosition, std::int32_t frames)
{
    const CEffectProcessMIDI* owner = GetOwner();
    // The open test comes first: `Open` refuses a null owner, so `owner` may be dereferenced after
    // it.
    if (!IsInitialized() || !owner->IsInBlock() || GetBufferSize() != owner->GetMIDIBufferSize())
        return kSDKErrorNotReady;
    if (blockPosition != owner->GetBlockPosition())
        return kSDKErrorBadArgument;
    const SDKMIDIEvent* events = owner->GetBlockMIDIInput();
    const std::int32_t available = owner->GetBlockMIDIInputCount();
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < available && count < kSDKMaxMIDIEventsPerBlock; ++i)
    {
        const SDKMIDIEvent& event = events[i];
        // `frames` is tested before the cast, which would make -1 a huge limit. With 64 frames,
        // offset 63 passes and 64 is skipped.
        if (frames <= 0 || event.sampleOffset >= std::uint32_t(frames) || event.length == 0)
            continue;
        const std::uint8_t status = event.bytes[0];
        // Status 0xF8 follows the flag; 0x93 needs mask bit 3.
        const bool wanted = status >= 0xF0 ? m_PassSystemMessages : IsOnMaskChannel(status);
        if (wanted)
            m_EventBuffer[count++] = event;
    }
    // Stored only on success, so a refused read leaves the earlier count standing.
    m_EventCount = count;
    return kSDKNoError;
}
