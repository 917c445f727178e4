#pragma once

#include "Platform/HostSDK/Plugin/EffectProcess.h"

/// The SDK's effect process with MIDI: MIDI has to be initialised (the host
/// must offer it) before the instance's MIDI nodes open, and shut down before
/// they are deleted. Thread: main. Real-time safe: no.
class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
    CEffectProcessMIDI() = default;
    ~CEffectProcessMIDI() override;

    /// kSDKNoError, or kSDKErrorMIDIUnavailable when the host offers no MIDI
    /// (or there is no host yet).
    SDKResult MIDIInitialize();
    /// kSDKNoError after a successful `MIDIInitialize`, else kSDKErrorNotReady.
    SDKResult MIDIShutdown();
    bool IsMIDIInitialized() const { return m_MIDIInitialized; }

private:
    bool m_MIDIInitialized = false;
};
