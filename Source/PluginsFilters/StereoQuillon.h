#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/FullStereoFromMonoFilter.h"
#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "PluginsFilters/Quillon.h"

#include <memory>

namespace PluginsFilters {

/// The left/right equaliser: two mono equalisers, pin 0 the left and pin 1 the
/// right channel. The first five mono parameters ("Limiter", "Oversample",
/// "Non Linear", "Comp-Dist", "Clip Reset") are shared by both channels; the
/// other 30 exist per channel, first with " (L)" (stereo parameters 5 to 34),
/// then with " (R)" (35 to 64). The outputs and curves are those of both mono
/// equalisers, left first.
///
/// Thread: as the stereo lift (processing on the audio thread, one call at a
/// time). Real-time safe: as the stereo lift; construction and `Clone` no
/// (allocate). Ownership: both mono equalisers and the built-in preset list are
/// the filter's. Units: those of the mono equaliser's parameters.
class CStereoQuillon : public Orvex::Audio::DSP::TFullStereoFromMonoFilter<CQuillon>
{
public:
    /// The first mono parameter that each channel has for itself.
    static constexpr int FirstChannelParam = QuillonParams::Pre;
    /// 65.
    static constexpr int ParamCount = 2 * QuillonParams::Count - FirstChannelParam;

    /// The stereo index of mono parameter `param` of channel `channel` (0 left,
    /// 1 right); a shared parameter keeps its mono index.
    static constexpr int ChannelParam(int channel, int param)
    {
        return param < FirstChannelParam ? param : param + channel * (QuillonParams::Count - FirstChannelParam);
    }

    CStereoQuillon();
    /// The stereo lift's copy with a preset list of its own.
    CStereoQuillon(const CStereoQuillon& other);
    CStereoQuillon& operator=(const CStereoQuillon&) = delete;
    ~CStereoQuillon() override;

    /// Ownership: the caller's.
    IFilter* Clone() const override;
    /// "Stereo Quillon", version "3.0", "Stereo Parametric Equalizer".
    /// Thread: any. Ownership: process-wide.
    const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    /// The one built-in preset, "Flat": all 65 parameters at their defaults.
    /// Ownership: the filter's.
    const Orvex::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;

private:
    std::unique_ptr<Orvex::Audio::DSP::CLegacyPresets> m_LegacyPresets;
};

} // namespace PluginsFilters
