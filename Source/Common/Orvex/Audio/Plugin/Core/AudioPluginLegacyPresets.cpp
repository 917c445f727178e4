/*
 * Turns the filter's built-in presets into bank entries that hold just a core pointer and an
 * index. The bank's constructor makes one entry per preset, and both GetName and Apply look the
 * preset up in the filter again on each call, checking the index against the count at that moment.
 * Apply writes the parameters first and the program name last.
 */
#include "Orvex/Audio/Plugin/Core/AudioPluginLegacyPresets.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginInternalsBase.h"
#include "Orvex/Core/Random.h"

namespace Orvex::Audio::Plugin {

namespace {

/// Value `index` of a preset's values; 0 beyond them.
float GetPresetValue(const Containers::IConstValueVector<float>& values, int index)
{
    // Only the upper end is checked: callers pass j - 1 with j from 1, so the index is never
    // negative.
    return index < values.GetCount() ? values.GetValue(index) : 0.0f;
}

} // namespace

const char* CAudioPluginLegacyPreset::GetName()
{
    if (m_Core == nullptr)
        return "";
    const DSP::ILegacyPresets& presets = m_Core->GetFilter().GetLegacyPresets();
    if (m_Index < 0 || m_Index >= presets.GetCount())
        return "";
    const char* name = presets.Get(m_Index).GetName();
    return name != nullptr ? name : "";
}

void CAudioPluginLegacyPreset::Apply()
{
    if (m_Core == nullptr)
        return;
    const DSP::ILegacyPresets& presets = m_Core->GetFilter().GetLegacyPresets();
    if (m_Index < 0 || m_Index >= presets.GetCount())
        return;
    const DSP::ILegacyPreset& preset = presets.Get(m_Index);

    // Without input parameters Apply still sets the program name.
    if (IInputParams* params = m_Core->GetInputParams(); params != nullptr && params->GetCount() > 0)
    {
        // Parameter 0 is "Bypass"; preset value j - 1 belongs to parameter j.
        const int count = params->GetCount();
        const Containers::IConstValueVector<float>& values = preset.GetValues();
        params->Get(0).SetValue(0.0f);
        if (preset.GetKind() == DSP::ILegacyPreset::FixedValues)
        {
            // With 4 parameters and 2 values, parameters 1 and 2 take values 0 and 1, and
            // parameter 3 is set to 0 rather than left alone.
            for (int j = 1; j < count; ++j)
                params->Get(j).SetValue(GetPresetValue(values, j - 1));
        }
        else if (preset.GetKind() == DSP::ILegacyPreset::RandomValues)
        {
            Core::Random::Init();
            for (int j = 1; j < count; ++j)
            {
                // Here a value is only a mark: zero, or no value at all, leaves the parameter as
                // it was.
                if (GetPresetValue(values, j - 1) == 0.0f)
                    continue;
                auto& param = params->Get(j);
                const DataModel::Objects::IConstParamInfo& info = param.GetInfo();
                param.SetValue(Core::Random::GetFloat(info.GetMin(), info.GetMax()));
            }
        }
    }
    m_Core->SetProgramName(preset.GetName());
}

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core)
{
    const int count = core != nullptr ? core->GetFilter().GetLegacyPresets().GetCount() : 0;
    GetVector().SetSize(count, true);
    for (int i = 0; i < count; ++i)
        GetVector()[i] = CAudioPluginLegacyPreset(core, i);
}

} // namespace Orvex::Audio::Plugin
