/*
 * Ties a node to its owning instance: opening registers it, deletion unregisters it.
 */
#include "Platform/HostSDK/Plugin/EffectMIDINode.h"

#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"

CEffectMIDINode::CEffectMIDINode(CEffectProcessMIDI* owner, std::int32_t bufferSize, const char* name, bool isOutput)
    : m_Owner(owner), m_BufferSize(bufferSize), m_Name(name != nullptr ? name : ""), m_IsOutput(isOutput)
{
}

CEffectMIDINode::~CEffectMIDINode()
{
    // A node that never opened was never registered. The owner is called here, so it must outlive
    // an open node.
    if (m_Initialized && m_Owner != nullptr)
        m_Owner->UnregisterMIDINode(this);
}

SDKResult CEffectMIDINode::Open(std::uint16_t channelMask)
{
    if (m_Owner == nullptr || channelMask == 0)
        return kSDKErrorBadArgument;
    if (m_Initialized || !m_Owner->IsMIDIInitialized())
        return kSDKErrorNotReady;
    // Mask and flag are in place before the owner gets the node.
    m_ChannelMask = channelMask;
    m_Initialized = true;
    m_Owner->RegisterMIDINode(this);
    return kSDKNoError;
}

bool CEffectMIDINode::IsOnMaskChannel(std::uint8_t status) const
{
    if (status < 0x80 || status >= 0xF0)
        return false;
    // The low four bits select the mask bit: 0x93 tests bit 3, which is channel 4.
    return (m_ChannelMask & (1u << (status & 0x0F))) != 0;
}
