/*
 * Puts the mid/side lift around the stereo equaliser and adds a preset list, product information
 * and cloning of its own.
 */
#include "PluginsFilters/ZuroravoQuillon.h"

#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "PluginsFilters/FlatPreset.h"

namespace PluginsFilters {

// The base is complete before `m_LegacyPresets` is initialised, so the preset list can be built
// from its parameter descriptions.
CZuroravoQuillon::CZuroravoQuillon()
    : TMidSideFromStereoFilter<CStereoQuillon>(false),
      m_LegacyPresets(CreateFlatPresets<CZuroravoQuillon>(GetInputParamsInfo()))
{
}

CZuroravoQuillon::CZuroravoQuillon(const CZuroravoQuillon& other)
    : IFilter(), TMidSideFromStereoFilter<CStereoQuillon>(other),
      m_LegacyPresets(CreateFlatPresets<CZuroravoQuillon>(GetInputParamsInfo()))
{
}

CZuroravoQuillon::~CZuroravoQuillon() = default;

Orvex::Audio::DSP::IFilter* CZuroravoQuillon::Clone() const
{
    // The copy constructor takes over the lift's state and gives the clone its own preset list.
    return new CZuroravoQuillon(*this);
}

const Orvex::DataModel::Objects::IConstProductInfo& CZuroravoQuillon::GetProductInfo() const
{
    static const Orvex::DataModel::Objects::CProductInfo info(
        "Zuroravo Quillon", "1", Orvex::Audio::DSP::Filters::MakerCopyright, "Mid/Side Parametric Equalizer");
    return info;
}

const Orvex::Audio::DSP::ILegacyPresets& CZuroravoQuillon::GetLegacyPresets() const
{
    return *m_LegacyPresets;
}

} // namespace PluginsFilters
