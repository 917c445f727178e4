/*
 * Gates MIDI on an attached host that offers it; nodes open only while the flag is set.
 * Initialising again simply repeats the host check.
 */
#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

SDKResult CEffectProcessMIDI::MIDIInitialize()
{
    if (GetHost() == nullptr || !GetHost()->IsMIDIAvailable())
        return kSDKErrorMIDIUnavailable;
    m_MIDIInitialized = true;
    return kSDKNoError;
}

SDKResult CEffectProcessMIDI::MIDIShutdown()
{
    if (!m_MIDIInitialized)
        return kSDKErrorNotReady;
    m_MIDIInitialized = false;
    return kSDKNoError;
}
