#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

namespace Orvex::Audio::Plugin {

/// The plug-in core over the process-wide configuration (global settings and
/// data paths, built on the first instance of the process).
/// Thread, real-time safety and ownership: as `CAudioPluginInternalsBase`.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    /// Ownership: filter (not null), gui and model (both may be null) become
    /// the core's; `productInfo` is copied when given. The host adapter passes
    /// the default output refresh rate 50 outputs per second.
    CAudioPluginInternals(DSP::IFilter* filter, double defaultOutputRefreshRate, IPluginGUI* gui,
                          const DataModel::Objects::IConstProductInfo* productInfo,
                          IAudioPluginModel* model = nullptr);
};

} // namespace Orvex::Audio::Plugin
