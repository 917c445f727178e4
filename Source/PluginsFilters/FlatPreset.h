#pragma once

#include "Orvex/Audio/DSP/LegacyPresets.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <memory>

namespace PluginsFilters {

/// A preset list holding one preset, "Flat", that sets every parameter of
/// `params` to its default. The preset itself is made once per `Filter` class,
/// by the first call from any thread, and lives until the process exits:
/// every filter of one class declares the same defaults. Each list returned
/// holds its own copy of it.
/// Thread: any. Real-time safe: no (allocates).
/// Ownership: the list is the caller's.
template <class Filter>
std::unique_ptr<Orvex::Audio::DSP::CLegacyPresets> CreateFlatPresets(
    const Orvex::Containers::IConstVector<Orvex::DataModel::Objects::IConstParamInfo>& params)
{
    Orvex::Audio::DSP::CParamsValues defaults(params.GetCount(), nullptr);
    for (int i = 0; i < defaults.GetCount(); ++i)
        defaults.SetValue(i, params.Get(i).GetDefault());
    static const Orvex::Audio::DSP::CLegacyPreset flat(Orvex::Audio::DSP::CLegacyPreset::FixedValues, defaults,
                                                       "Flat", "");
    return std::make_unique<Orvex::Audio::DSP::CLegacyPresets>(1, &flat);
}

} // namespace PluginsFilters
