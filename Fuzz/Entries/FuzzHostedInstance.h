#pragma once

#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostSDK/Host/HostInstance.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::Fuzz {

/// One instance of the product (its mid/side equaliser in the host adapter's
/// effect process, as the product's factory makes it) run by the stand-in host
/// at 44100 Hz in stereo with MIDI, with host buffers of up to `MaxFrames`
/// samples per channel. The first instance of the process points the
/// Preferences folder into the fuzz folder, so the process-wide global
/// settings are those of a new user.
/// Thread: the host's main and audio thread are the caller's. Real-time safe: no.
/// Ownership: the host instance owns the effect process.
class CFuzzHostedInstance
{
public:
    static constexpr int MaxFrames = 4096;
    static constexpr int Channels = 2;

    CFuzzHostedInstance();

    OrvexExt::RTASPlugin::CRTASEffectProcess& GetProcess() { return *m_Process; }
    Platform::HostSDK::CHostInstance& GetHost() { return *m_Host; }

    /// The record of chunk `id` as the host saves it; empty when it failed.
    std::vector<unsigned char> SaveChunk(SDKFourCC id);
    /// What the host would save of the instance: the state chunk and the
    /// controls chunk, one after the other.
    std::vector<unsigned char> SaveState();

    /// One block of `frames` samples (at most MaxFrames) with `count` MIDI
    /// events. Every host input sample of the block is a sine of amplitude
    /// `level` (0: silence).
    void Render(int frames, const SDKMIDIEvent* events, int count, float level);
    /// The samples the last block wrote to output channel `channel`.
    const std::vector<float>& GetOutput(int channel) const { return m_Outputs[static_cast<size_t>(channel)]; }

private:
    OrvexExt::RTASPlugin::CRTASEffectProcess* m_Process = nullptr;
    std::unique_ptr<Platform::HostSDK::CHostInstance> m_Host;
    std::vector<std::vector<float>> m_Inputs;
    std::vector<std::vector<float>> m_Outputs;
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
};

} // namespace Orvex::Fuzz
