#pragma once

#include "Orvex/Audio/Plugin/Core/Preset.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::Plugin {

class CAudioPluginInternalsBase;

/// One of the filter's built-in presets as an entry of the plug-in's preset
/// bank. Applying it switches "Bypass" off and sets the filter's parameters
/// through the host-side parameters, as the user's edits do: fixed values for
/// a preset of kind 0, random values within their ranges for the parameters a
/// preset of kind 1 marks; then the program name takes the preset's name.
/// Thread: the editor's. Real-time safe: no.
/// Ownership: the core is borrowed and outlives the entry.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    /// An entry of no core, which names and applies nothing.
    CAudioPluginLegacyPreset() = default;
    CAudioPluginLegacyPreset(CAudioPluginInternalsBase* core, int index) : m_Core(core), m_Index(index) {}

    /// The preset's name; "" without a core or when the index lies beyond the
    /// filter's list.
    const char* GetName() override;
    /// Nothing without a core or when the index lies beyond the filter's list.
    void Apply() override;

private:
    CAudioPluginInternalsBase* m_Core = nullptr;
    int m_Index = 0;
};

/// The preset bank made of the core's filter's built-in presets, offered when
/// the factory bank file does not load. Its entries never change.
/// Thread: the editor's. Real-time safe: no.
class CAudioPluginLegacyPresets : public CoreUtilities::TDynamicCollection<
                                      CAudioPluginLegacyPreset, IPreset, Containers::IVector<IPreset>,
                                      Core::TNCDynamicVector<CAudioPluginLegacyPreset, Core::CStepGrowthStrategy>>
{
public:
    /// One entry per built-in preset of the core's filter.
    /// Ownership: the core is borrowed and outlives the bank.
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core);
};

} // namespace Orvex::Audio::Plugin
