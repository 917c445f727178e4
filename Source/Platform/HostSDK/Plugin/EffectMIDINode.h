#pragma once

#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <string>

class CEffectProcessMIDI;

/// What the SDK's MIDI nodes share: a named MIDI port of one instance towards
/// the host, listening or sending on the channels of its channel mask (bit n:
/// channel n + 1). A node shows up in the host's list of the instance's nodes
/// once initialised, and leaves it when deleted.
///
/// The size value is the SDK's buffer setting of the node; it must match the
/// instance's current value (`CProcess::GetMIDIBufferSize`) for the node to read.
/// Ownership: the plug-in owns its nodes and deletes them before its instance.
/// Thread: constructed, initialised and deleted on the host's main thread;
/// the block operations on the audio thread. Real-time safe: the block
/// operations yes.
class CEffectMIDINode
{
public:
    virtual ~CEffectMIDINode();
    CEffectMIDINode(const CEffectMIDINode&) = delete;
    CEffectMIDINode& operator=(const CEffectMIDINode&) = delete;

    const char* GetName() const { return m_Name.c_str(); }
    bool IsOutput() const { return m_IsOutput; }
    bool IsInitialized() const { return m_Initialized; }
    std::uint16_t GetChannelMask() const { return m_ChannelMask; }
    std::int32_t GetBufferSize() const { return m_BufferSize; }
    void SetBufferSize(std::int32_t size) { m_BufferSize = size; }

protected:
    /// `name`: copied, null counts as "". `owner`: borrowed.
    CEffectMIDINode(CEffectProcessMIDI* owner, std::int32_t bufferSize, const char* name, bool isOutput);

    /// Opens the node for `channelMask`: kSDKErrorNotReady when the owner's MIDI
    /// is not initialised or the node is open already, kSDKErrorBadArgument for
    /// an empty mask or no owner.
    SDKResult Open(std::uint16_t channelMask);
    /// Whether a message with `status` is on one of the mask's channels
    /// (system messages have no channel: false).
    bool IsOnMaskChannel(std::uint8_t status) const;
    CEffectProcessMIDI* GetOwner() const { return m_Owner; }

private:
    CEffectProcessMIDI* m_Owner;
    std::int32_t m_BufferSize;
    std::string m_Name;
    bool m_IsOutput;
    bool m_Initialized = false;
    std::uint16_t m_ChannelMask = 0;
};
