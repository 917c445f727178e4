#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/MidSideFromStereoFilter.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "PluginsFilters/StereoQuillon.h"

#include <memory>

namespace PluginsFilters {

/// The plug-in's filter: the stereo equaliser run on the mid and side signals
/// around the "Center" setting. Input parameter 0 is "Center"; 1 to 65 are the
/// stereo equaliser's in their order with " (M)" for the mid channel (6 to 35)
/// and " (S)" for the side channel (36 to 65) in place of " (L)" and " (R)".
/// Outputs and curves are the stereo equaliser's under the same tags.
///
/// Thread: as the mid/side lift (processing on the audio thread, one call at a
/// time). Real-time safe: as the mid/side lift; construction and `Clone` no
/// (allocate). Ownership: the stereo equaliser and the built-in preset list are
/// the filter's; the plug-in core deletes the filter through `IFilter`.
/// Units: "Center" in percent, the others as the mono equaliser's.
class CZuroravoQuillon : public Orvex::Audio::DSP::TMidSideFromStereoFilter<CStereoQuillon>
{
public:
    /// The input index of "Center".
    static constexpr int CenterParam = 0;
    /// 66.
    static constexpr int ParamCount = CStereoQuillon::ParamCount + 1;

    /// The input index of mono parameter `param` of channel `channel` (0 mid,
    /// 1 side); a shared parameter has one index for both.
    static constexpr int ChannelParam(int channel, int param)
    {
        return CStereoQuillon::ChannelParam(channel, param) + 1;
    }

    CZuroravoQuillon();
    /// The mid/side lift's copy with a preset list of its own.
    CZuroravoQuillon(const CZuroravoQuillon& other);
    CZuroravoQuillon& operator=(const CZuroravoQuillon&) = delete;
    ~CZuroravoQuillon() override;

    /// Ownership: the caller's.
    IFilter* Clone() const override;
    /// "Zuroravo Quillon", version "1", "Mid/Side Parametric Equalizer".
    /// Thread: any. Ownership: process-wide.
    const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    /// The one built-in preset, "Flat": all 66 parameters at their defaults,
    /// "Center" first. Ownership: the filter's.
    const Orvex::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

private:
    std::unique_ptr<Orvex::Audio::DSP::CLegacyPresets> m_LegacyPresets;
};

} // namespace PluginsFilters
