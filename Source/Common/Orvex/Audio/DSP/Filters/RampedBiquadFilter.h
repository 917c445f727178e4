#pragma once

#include "Orvex/Audio/DSP/Filters/BiquadFilter.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"

namespace Orvex::Audio::DSP::Filters {

/// A second-order filter designed from its parameters: each of its
/// `Components` input parameters becomes one component of a tuple in internal
/// form (an angular frequency, a factor from decibels, ...), and the
/// coefficients are computed from that tuple. Inside a block the tuple follows
/// the variations sample by sample (components of `MultipliedMask` as factors,
/// see `TParamsRamp`) and the coefficients are computed again after every
/// sample, so sample i is always filtered with the coefficients of position i
/// of the ramp. Without a ramp the coefficients stay fixed for the block.
///
/// A derived filter supplies the conversion into internal form, which must map
/// increments the way it maps values, and the design.
/// Thread and real-time rules: those of `IFilter`.
template <int Components, unsigned MultipliedMask = 0u>
class TRampedBiquadFilter : public CBiquadFilter
{
public:
    /// Ignored until the sample rate is known, and for a vector holding fewer
    /// values than the filter has parameters.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        if (GetSampleRate() == 0.0 || values.GetCount() < Components)
            return;
        ConvertParams(values, m_Params[0]);
        UpdateCoefficients();
    }

    void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                      Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations* variations) override
    {
        if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
            return;
        int orders = GetRampOrders(variations);
        for (int k = 1; k < orders; ++k)
        {
            const Containers::IConstValueVector<float>& increments = variations->GetVariation(k);
            // A short order cannot be read; the ramp ends below it.
            if (increments.GetCount() < Components)
            {
                orders = k;
                break;
            }
            ConvertParams(increments, m_Params[k]);
        }
        if (orders >= 1)
            SetInputParams(variations->GetVariation(0));

        const SFirstChannel channel = SFirstChannel::Of(inputs, outputs);
        if (!channel.IsValid())
            return;
        // Until the rate is known no value reached the tuple, and a ramp from it
        // would leave the silence of a filter that was never set up.
        if (orders < 2 || GetSampleRate() == 0.0)
        {
            FilterBlock(channel, sampleCount);
            return;
        }
        for (int i = 0; i < sampleCount; ++i)
        {
            channel.out[i * channel.outStride] = FilterSample(channel.in[i * channel.inStride]);
            m_Params.Advance(orders);
            UpdateCoefficients();
        }
    }

protected:
    /// Parameter values (or per-sample increments of them) in internal form,
    /// into `row`; `values` holds at least `Components` values.
    virtual void ConvertParams(const Containers::IConstValueVector<float>& values, float* row) const = 0;
    /// The coefficients for the internal form `params`.
    virtual Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const = 0;

private:
    void UpdateCoefficients() { SetCoefficients(ComputeCoefficients(m_Params[0])); }

    TParamsRamp<Components, MultipliedMask> m_Params;
};

} // namespace Orvex::Audio::DSP::Filters
