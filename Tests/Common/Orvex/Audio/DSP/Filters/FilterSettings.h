#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvex::Tests {

/// A filter class with parameter values for it: one row of the tables that
/// run every generic filter through the same checks.
struct SFilterSetting
{
    const char* what;
    std::function<Audio::DSP::IFilter*()> make;
    std::vector<float> params;
};

template <class F>
Audio::DSP::IFilter* MakeNew()
{
    return new F();
}

/// The filter of `setting`, initialised at `sampleRate` with its defaults, then
/// given the setting's values.
inline std::unique_ptr<Audio::DSP::IFilter> MakeFilter(const SFilterSetting& setting, double sampleRate = 48000.0)
{
    std::unique_ptr<Audio::DSP::IFilter> filter(setting.make());
    bool reset = true;
    filter->Init(sampleRate, reset);
    const Audio::DSP::CParamsValues values(static_cast<int>(setting.params.size()), setting.params.data());
    filter->SetInputParams(values);
    return filter;
}

/// The coefficients a second-order filter published with its last output
/// update.
inline const Audio::DSP::Algorithm::SBiquadCoefficients& PublishedCoefficients(const Audio::DSP::IFilter& filter)
{
    return dynamic_cast<const Audio::DSP::Algorithm::CBiquadFrequencyResponse&>(
               filter.GetOutputCurvesValues().GetValue(0))
        .GetCoefficients();
}

/// Curve `curve` of the filter at `frequency` Hz, after an output update.
inline float EvaluateCurve(Audio::DSP::IFilter& filter, int curve, float frequency)
{
    filter.UpdateOutputs();
    return filter.GetOutputCurvesValues().GetValue(curve).Evaluate(frequency);
}

} // namespace Orvex::Tests
