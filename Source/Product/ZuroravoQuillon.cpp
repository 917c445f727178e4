/*
 * Supplies the plug-in framework with this product's filter, skin GUI, identity and pin
 * description. A host's request arrives at `CreateProcessGroup`, which hands over
 * `CreateEffectProcess` as a factory. Each call of that factory builds a new filter, GUI and
 * model, so that instances share only the static product information.
 */
#include "PluginsFilters/ZuroravoQuillon.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASProcessGroup.h"
#include "Platform/HostSDK/Interface/ProcessGroup.h"

#include <memory>

namespace {

// The plug-in's own name and version, separate from those that the filter reports through its
// `GetProductInfo`.
const Orvex::DataModel::Objects::CProductInfo s_ProductInfo("Velmora's Zuroravo Quillon", "3.52",
                                                            Orvex::Audio::DSP::Filters::MakerCopyright,
                                                            "https://www.velmora-audio.example");

constexpr std::uint32_t PluginId = MakeSDKFourCC("vk02");
constexpr double DefaultOutputRefreshRate = 50.0;
constexpr bool HasMonoType = false;
constexpr int PluginVersion = 1;

} // namespace

namespace OrvexExt::RTASPlugin {

Orvex::Audio::DSP::IFilter* CreateFilter()
{
    return new PluginsFilters::CZuroravoQuillon();
}

Orvex::Audio::Plugin::IPluginGUI* CreateGUI()
{
    return new Orvex::Audio::Plugin::CAudioPluginSkinGUI();
}

const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo()
{
    return s_ProductInfo;
}

bool HasMonoEffectType()
{
    return HasMonoType;
}

std::uint32_t GetPluginId()
{
    return PluginId;
}

// Returns the output refresh rate, which `CreateEffectProcess` passes on to the framework.
double GetEffectProcessValue()
{
    return DefaultOutputRefreshRate;
}

const Orvex::Audio::DSP::IProcessInfo& GetStaticProcessInfo()
{
    // The temporary equaliser goes whether or not the description was built
    // from an earlier one.
    const std::unique_ptr<Orvex::Audio::DSP::IFilter> filter(CreateFilter());
    bool resetParams = true;
    filter->Init(44100.0, resetParams);
    // Only the first call builds this object. Being static, it outlives the temporary filter it is
    // made from, so the returned reference stays valid.
    static const Orvex::Audio::DSP::CProcessInfo processInfo(filter->GetProcessInfo());
    return processInfo;
}

CEffectProcess* CreateEffectProcess()
{
    Orvex::Audio::DSP::IFilter* filter = CreateFilter();
    Orvex::Audio::Plugin::IPluginGUI* gui = CreateGUI();
    // Each instance's own skin models, loaded from the data folder's "Model".
    return CreateRTASEffectProcess(filter, GetEffectProcessValue(), gui, GetProductInfo(),
                                   new Orvex::Audio::Plugin::CAudioPluginModel());
}

} // namespace OrvexExt::RTASPlugin

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    using namespace OrvexExt::RTASPlugin;
    // One temporary equaliser per process describes the pins, however many
    // groups the host asks for.
    static const Orvex::Audio::DSP::IProcessInfo* const processInfo = &GetStaticProcessInfo();
    // `CreateEffectProcess` is passed as a function and not called here, so describing the group
    // creates no GUI or model.
    return NewProcessGroup(GetPluginId(), CreateEffectProcess, GetProductInfo(), *processInfo, PluginVersion,
                           HasMonoEffectType());
}
