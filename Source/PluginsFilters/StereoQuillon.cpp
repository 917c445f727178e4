/*
 * Puts the stereo lift around the mono equaliser and adds a preset list, product information and
 * cloning of its own.
 */
#include "PluginsFilters/StereoQuillon.h"

#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "PluginsFilters/FlatPreset.h"

namespace PluginsFilters {

CStereoQuillon::CStereoQuillon()
    : TFullStereoFromMonoFilter<CQuillon>(FirstChannelParam, -1),
      m_LegacyPresets(CreateFlatPresets<CStereoQuillon>(GetInputParamsInfo()))
{
}

// `IFilter` is a virtual base, so this class must initialise it itself. The preset list is built
// anew because a `unique_ptr` cannot be copied.
CStereoQuillon::CStereoQuillon(const CStereoQuillon& other)
    : IFilter(), TFullStereoFromMonoFilter<CQuillon>(other),
      m_LegacyPresets(CreateFlatPresets<CStereoQuillon>(GetInputParamsInfo()))
{
}

CStereoQuillon::~CStereoQuillon() = default;

Orvex::Audio::DSP::IFilter* CStereoQuillon::Clone() const
{
    return new CStereoQuillon(*this);
}

const Orvex::DataModel::Objects::IConstProductInfo& CStereoQuillon::GetProductInfo() const
{
    // Built on the first call and shared by all instances from then on.
    static const Orvex::DataModel::Objects::CProductInfo info(
        "Stereo Quillon", "3.0", Orvex::Audio::DSP::Filters::MakerCopyright, "Stereo Parametric Equalizer");
    return info;
}

const Orvex::Audio::DSP::ILegacyPresets& CStereoQuillon::GetLegacyPresets() const
{
    return *m_LegacyPresets;
}

} // namespace PluginsFilters
