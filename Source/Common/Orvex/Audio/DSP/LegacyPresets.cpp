/*
 * Builds a list of presets from copies; both list constructors go through Append, which keeps the
 * fixed-values count in step.
 */
#include "Orvex/Audio/DSP/LegacyPresets.h"

namespace Orvex::Audio::DSP {

CLegacyPreset::CLegacyPreset(int kind, const Containers::IConstValueVector<float>& values, const char* name,
                             const char* comment)
    : m_Kind(kind), m_Name(name), m_Comment(comment), m_Values(values)
{
}

CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* presets)
{
    if (presets == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        Append(presets[i]);
}

CLegacyPresets::CLegacyPresets(const CLegacyPresets& other)
{
    // Append recounts from 0; copying m_FixedCount as well would double it.
    for (const auto& preset : other.m_Presets)
        Append(*preset);
}

void CLegacyPresets::Append(const CLegacyPreset& preset)
{
    // Each copy has its own heap object, so references from Get survive vector growth.
    m_Presets.push_back(std::make_unique<CLegacyPreset>(preset));
    if (preset.GetKind() == ILegacyPreset::FixedValues)
        ++m_FixedCount;
}

} // namespace Orvex::Audio::DSP
