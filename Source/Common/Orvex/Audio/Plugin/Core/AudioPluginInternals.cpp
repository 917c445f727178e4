/*
 * Forwards its arguments to CAudioPluginInternalsBase and adds just the configuration from
 * GetPluginConfig, which the base keeps by address, so that object has to outlive the core.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginInternals.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginConfig.h"

namespace Orvex::Audio::Plugin {

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* filter, double defaultOutputRefreshRate, IPluginGUI* gui,
                                             const DataModel::Objects::IConstProductInfo* productInfo,
                                             IAudioPluginModel* model)
    : CAudioPluginInternalsBase(GetPluginConfig(), filter, defaultOutputRefreshRate, gui, productInfo, model)
{
}

} // namespace Orvex::Audio::Plugin
