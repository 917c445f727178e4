/*
 * Appends events to the output buffer the host lends the owner for the current block. Each event
 * is checked before room is, so a malformed one does not count as dropped.
 */
#include "Platform/HostSDK/Plugin/EffectMIDIRTASBufferedOutputNode.h"

#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"

#include <algorithm>

CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(CEffectProcessMIDI* owner,
                                                                     std::int32_t bufferSize, const char* name)
    : CEffectMIDINode(owner, bufferSize, name, true)
{
}

SDKResult CEffectMIDIRTASBufferedOutputNode::Initialize(std::uint16_t channelMask)
{
    return Open(channelMask);
}

SDKResult CEffectMIDIRTASBufferedOutputNode::PostEvent(const SDKMIDIEvent& event)
{
    const CEffectProcessMIDI* owner = GetOwner();
    if (!IsInitialized() || !owner->IsInBlock() || owner->GetBlockMIDIOutput() == nullptr ||
        owner->GetBlockMIDIOutput()->events == nullptr)
        return kSDKErrorNotReady;
    // System messages skip the mask, while a first byte below 0x80 fails it and is refused.
    if (event.length == 0 || event.length > sizeof event.bytes ||
        (event.bytes[0] < 0xF0 && !IsOnMaskChannel(event.bytes[0])))
        return kSDKErrorBadArgument;
    SDKMIDIOutputBuffer& output = *owner->GetBlockMIDIOutput();
    // The smaller limit wins: with a capacity of 256, the 257th event is refused and counted in
    // `dropped`.
    if (output.count >= std::min(output.capacity, kSDKMaxMIDIEventsPerBlock))
    {
        ++output.dropped;
        return kSDKErrorNoRoom;
    }
    output.events[output.count++] = event;
    return kSDKNoError;
}
