#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostSDK/Host/HostInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace OrvexExt::Tests {

/// The product information the host adapter's tests give their instances.
inline const Orvex::DataModel::Objects::CProductInfo& TestProductInfo()
{
    static const Orvex::DataModel::Objects::CProductInfo info("Velmora's Zuroravo Quillon", "3.52", "Velmora",
                                                              "web");
    return info;
}

/// A control change on `channel` (1 to 16).
inline SDKMIDIEvent ControlChange(int channel, int number, int value)
{
    SDKMIDIEvent event{};
    event.length = 3;
    event.bytes[0] = static_cast<std::uint8_t>(0xB0 + channel - 1);
    event.bytes[1] = static_cast<std::uint8_t>(number);
    event.bytes[2] = static_cast<std::uint8_t>(value);
    return event;
}

/// An effect process made as the product's factory makes it and run by the
/// stand-in host, with block buffers of up to `MaxFrames` samples per channel.
/// Rendering through it allocates nothing once built.
class CHostedProcess
{
public:
    static constexpr int MaxFrames = 4096;

    /// `editor` (may be null) becomes the instance's; the process takes it.
    explicit CHostedProcess(Orvex::Audio::DSP::IFilter* filter,
                            const Platform::HostSDK::SHostInstanceSettings& settings = {},
                            Orvex::Audio::Plugin::IPluginGUI* editor = nullptr)
    {
        CEffectProcess* made = RTASPlugin::CreateRTASEffectProcess(filter, 50.0, editor, TestProductInfo());
        m_Process = dynamic_cast<RTASPlugin::CRTASEffectProcess*>(made);
        const Platform::HostSDK::SHostInstanceIdentity identity{MakeSDKFourCC("vlmx"), MakeSDKFourCC("vk02"), 0};
        SDKResult result = kSDKNoError;
        m_Host = Platform::HostSDK::CHostInstance::Create(made, settings, 1, identity, {}, &result);
        EXPECT_EQ(result, kSDKNoError);
        Resize(inputs, m_InputPointers, settings.inputChannels);
        Resize(outputs, m_OutputPointers, settings.outputChannels);
    }

    RTASPlugin::CRTASEffectProcess& Process() { return *m_Process; }
    Platform::HostSDK::CHostInstance& Host() { return *m_Host; }

    /// Every host input sample becomes `value`.
    void FillInputs(float value)
    {
        for (auto& channel : inputs)
            std::fill(channel.begin(), channel.end(), value);
    }

    /// One block of `frames` samples over the buffers, with `midiCount` events.
    void Render(int frames, const SDKMIDIEvent* midi = nullptr, int midiCount = 0)
    {
        m_Host->Render(m_InputPointers.data(), m_OutputPointers.data(), frames, midi, midiCount);
    }

    /// One buffer of MaxFrames samples per host channel.
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;

private:
    static void Resize(std::vector<std::vector<float>>& buffers, std::vector<float*>& pointers, int channels)
    {
        buffers.assign(static_cast<size_t>(std::max(channels, 0)), std::vector<float>(MaxFrames, 0.0f));
        pointers.clear();
        for (auto& buffer : buffers)
            pointers.push_back(buffer.data());
    }

    RTASPlugin::CRTASEffectProcess* m_Process = nullptr;
    std::unique_ptr<Platform::HostSDK::CHostInstance> m_Host;
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
};

} // namespace OrvexExt::Tests
