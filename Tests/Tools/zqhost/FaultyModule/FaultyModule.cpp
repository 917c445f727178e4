// A plug-in module with the faults a strict host must catch, for zqhost's
// tests of its validation: every render call allocates and locks a mutex, and
// the first sample of every output block is not a number. One stereo effect type, one control
// (its bypass), no presets.

#include "Platform/HostSDK/Plugin/EffectGroup.h"
#include "Platform/HostSDK/Plugin/EffectProcessRTAS.h"
#include "Platform/HostSDK/Plugin/EffectTypeRTAS.h"
#include "Platform/HostSDK/Plugin/PluginControl_OnOff.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace {

class CFaultyProcess : public CEffectProcessRTAS
{
public:
    void EffectInit() override
    {
        AddControl(new CPluginControl_OnOff(MakeSDKFourCC("bypa"), "Bypass\nByp", false, true));
        DefineMasterBypassControl(1);
    }

    void Render(float** inputs, float** outputs, std::int32_t frames) override
    {
        const std::lock_guard<std::mutex> lock(m_Lock);
        const std::vector<float> scratch(static_cast<std::size_t>(std::max(frames, 1)), 0.0f);
        for (int channel = 0; channel < GetNumOutputs() && frames > 0; ++channel)
        {
            for (std::int32_t frame = 0; frame < frames; ++frame)
                outputs[channel][frame] = channel < GetNumInputs() && inputs[channel] != nullptr
                                              ? inputs[channel][frame]
                                              : scratch[static_cast<std::size_t>(frame)];
            outputs[channel][0] = std::numeric_limits<float>::quiet_NaN();
        }
    }

private:
    std::mutex m_Lock;
};

CEffectProcess* CreateFaultyProcess()
{
    return new CFaultyProcess();
}

class CFaultyGroup : public CEffectGroup
{
public:
    CFaultyGroup()
    {
        SetManufacturerNames("Velmora Audio\nVLM", MakeSDKFourCC("vlmx"));
        SetPluginNames("Faulty\nFaulty\nFaulty", 1);
    }

protected:
    void CreateEffectTypes() override
    {
        auto type = std::make_unique<CEffectTypeRTAS>(0, MakeSDKFourCC("vkft"), 0);
        type->SetTypeNames("Faulty\nFaulty\nFaulty");
        type->SetStemFormats(1, 1, 0);
        type->SetCreateProcessCallback(CreateFaultyProcess);
        AddEffectType(type.release());
    }
};

} // namespace

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CFaultyGroup();
}
