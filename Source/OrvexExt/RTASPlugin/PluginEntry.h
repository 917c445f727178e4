#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include <cstdint>

class CEffectProcess;

namespace OrvexExt::RTASPlugin {

// What ties the generic host adapter to one product. The product's entry file
// defines the hooks, the two functions built on them and
// `CProcessGroup::CreateProcessGroup`; the adapter supplies the effect process.

// --- Hooks: defined by the product's entry file --------------------------------------
// Thread: any (they only build new objects or read load-time constants).
// Real-time safe: no.

/// A new filter of the product. Ownership: the caller's.
Orvex::Audio::DSP::IFilter* CreateFilter();
/// A new editor object of the product, null when the product has none.
/// Ownership: the caller's.
Orvex::Audio::Plugin::IPluginGUI* CreateGUI();
/// The product information, built when the module loads. Ownership: process-wide.
const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo();
/// Whether the process group also declares a mono effect type.
bool HasMonoEffectType();
/// The plug-in identifier: a four-character code, first character in the most
/// significant byte.
std::uint32_t GetPluginId();
/// The default output refresh rate in output updates per second.
double GetEffectProcessValue();

// --- Built on the hooks: defined by the product's entry file -------------------------

/// The pin description of the product's filter initialised at 44100 Hz, copied
/// on the first call into a process-wide description that lives until the
/// module is unloaded. Every call makes and deletes one filter.
/// Thread: any (the first call builds, concurrent callers wait). Real-time safe: no.
/// Ownership: process-wide.
const Orvex::Audio::DSP::IProcessInfo& GetStaticProcessInfo();

/// The instance factory the process group hands to its effect types: a new
/// filter, a new editor object and a new effect process around them.
/// Thread: the host's main thread. Real-time safe: no. Ownership: the caller's
/// (the host SDK's).
CEffectProcess* CreateEffectProcess();

// --- Defined by the adapter ----------------------------------------------------------

/// A new effect process around `filter` (first initialised at 44100 Hz with
/// its parameters reset), `gui` (may be null), `productInfo` and `model` (the
/// instance's plug-in model, may be null), with the output refresh rate
/// `refreshRate` (updates per second). Ownership: the effect process takes the
/// filter, the editor object and the model; the caller owns the effect
/// process. Thread: the host's main thread. Real-time safe: no.
CEffectProcess* CreateRTASEffectProcess(Orvex::Audio::DSP::IFilter* filter, double refreshRate,
                                        Orvex::Audio::Plugin::IPluginGUI* gui,
                                        const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                                        Orvex::Audio::Plugin::IAudioPluginModel* model = nullptr);

} // namespace OrvexExt::RTASPlugin
