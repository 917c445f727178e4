#include "Fuzz/Entries/FuzzHostedInstance.h"

#include "Fuzz/Entries/FuzzPluginCore.h"

#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include <cmath>
#include <string>

namespace Orvex::Fuzz {

namespace {

const DataModel::Objects::CProductInfo& FuzzProductInfo()
{
    static const DataModel::Objects::CProductInfo info("Velmora's Zuroravo Quillon", "3.52", "Velmora", "web");
    return info;
}

Platform::HostSDK::SHostInstanceSettings FuzzHostSettings()
{
    Platform::HostSDK::SHostInstanceSettings settings;
    settings.inputChannels = CFuzzHostedInstance::Channels;
    settings.outputChannels = CFuzzHostedInstance::Channels;
    // The instance's requests are not looked at: a small log is enough.
    settings.eventLogCapacity = 256;
    return settings;
}

} // namespace

CFuzzHostedInstance::CFuzzHostedInstance()
    : m_Inputs(Channels, std::vector<float>(MaxFrames, 0.0f)),
      m_Outputs(Channels, std::vector<float>(MaxFrames, 0.0f))
{
    // Has to come before the process is made, so that the process finds the redirected Preferences
    // folder.
    UseFuzzPreferencesFolder();
    CEffectProcess* made = OrvexExt::RTASPlugin::CreateRTASEffectProcess(new PluginsFilters::CZuroravoQuillon(),
                                                                         50.0, nullptr, FuzzProductInfo());
    // The same object as `made`, kept under its full type without owning it.
    m_Process = dynamic_cast<OrvexExt::RTASPlugin::CRTASEffectProcess*>(made);
    const Platform::HostSDK::SHostInstanceIdentity identity{MakeSDKFourCC("vlmx"), MakeSDKFourCC("vk02"), 0};
    m_Host = Platform::HostSDK::CHostInstance::Create(made, FuzzHostSettings(), 1, identity);
    // The pointers stay valid only while the sample vectors keep their size; resizing one would
    // leave them dangling.
    for (int channel = 0; channel < Channels; ++channel)
    {
        m_InputPointers.push_back(m_Inputs[static_cast<size_t>(channel)].data());
        m_OutputPointers.push_back(m_Outputs[static_cast<size_t>(channel)].data());
    }
}

std::vector<unsigned char> CFuzzHostedInstance::SaveChunk(SDKFourCC id)
{
    std::vector<unsigned char> chunk;
    // A failed call may leave bytes behind, and clearing them keeps empty as the one sign of
    // failure.
    if (m_Host->GetChunk(id, chunk) != kSDKNoError)
        chunk.clear();
    return chunk;
}

std::vector<unsigned char> CFuzzHostedInstance::SaveState()
{
    std::vector<unsigned char> state = SaveChunk(OrvexExt::RTASPlugin::CRTASEffectProcess::StateChunkID);
    const std::vector<unsigned char> controls = SaveChunk(CProcess::kControlsChunkID);
    state.insert(state.end(), controls.begin(), controls.end());
    return state;
}

void CFuzzHostedInstance::Render(int frames, const SDKMIDIEvent* events, int count, float level)
{
    // Both -1 and 5000 become 4096, so the buffers are never overrun.
    if (frames < 0 || frames > MaxFrames)
        frames = MaxFrames;
    for (int channel = 0; channel < Channels; ++channel)
    {
        // Channel 0 holds sin(1) at sample 16 and channel 1 sin(2), each times `level`, so the two
        // channels differ. The phase starts again at zero with each block.
        std::vector<float>& input = m_Inputs[static_cast<size_t>(channel)];
        for (int i = 0; i < frames; ++i)
            input[static_cast<size_t>(i)] = level * std::sin(0.0625f * static_cast<float>(i * (channel + 1)));
    }
    m_Host->Render(m_InputPointers.data(), m_OutputPointers.data(), frames, events, count);
}

} // namespace Orvex::Fuzz
