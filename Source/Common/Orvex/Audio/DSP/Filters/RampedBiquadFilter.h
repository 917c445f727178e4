#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/SinCos.h"
#include "Orvex/Audio/DSP/Filters/BiquadFilter.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"

#include <cstring>

namespace Orvex::Audio::DSP::Filters {

/// A second-order filter designed from its parameters: each of its
/// `Components` input parameters becomes one component of a tuple in internal
/// form (an angular frequency, a factor from decibels, ...), and the
/// coefficients are computed from that tuple. Inside a block the tuple follows
/// the variations sample by sample (components of `MultipliedMask` as factors,
/// see `TParamsRamp`) and the coefficients are computed for every position, so
/// sample i is always filtered with the coefficients of position i of the
/// ramp. Without a ramp the coefficients stay fixed for the block.
///
/// A ramp is worked through in runs of up to 64 positions: the positions of a
/// run are written out, the coefficients of all of them computed in one loop
/// (which the compiler can run in vector registers), then the samples filtered.
///
/// A derived filter supplies the conversion into internal form, which must map
/// increments the way it maps values, and the design, once for one position
/// and once for a run with the same bits. Component 0 is the angular frequency:
/// a run holds the sine and cosine of each of its positions for the design.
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
        float copy[Components];
        for (int c = 0; c < Components; ++c)
            copy[c] = values.GetValue(c);
        TakeValues(SParamsValuesView{copy, Components});
    }

    void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                      Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations* variations) override
    {
        if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
            return;
        const int orders = CountOrders(variations);
        const SFirstChannel channel = SFirstChannel::Of(inputs, outputs);
        TakeVariations(variations, orders, channel.IsValid());
        if (channel.IsValid())
            Filter(channel, sampleCount, orders);
    }

    bool KeepsCoefficientsThrough(const IParamsVariations* variations) const override
    {
        return !Ramps(CountOrders(variations));
    }

protected:
    /// A ramp's orders: values, increments, second-order increments.
    static constexpr int MaxOrders = TParamsRamp<Components, MultipliedMask>::MaxOrders;

    /// With both channels valid and blocks that both ramp or both do not, both
    /// sections run side by side.
    bool ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                            const CProcessContext& partnerContext) override
    {
        return FilterPairOn(static_cast<CBiquadFilter&>(partner), context,
                            SFirstChannel::Of(*context.inputs, *context.outputs), partnerContext,
                            SFirstChannel::Of(*partnerContext.inputs, *partnerContext.outputs));
    }

    bool FilterPairOn(CBiquadFilter& partner, const CProcessContext& context, const SFirstChannel& channel,
                      const CProcessContext& partnerContext, const SFirstChannel& otherChannel) override
    {
        auto& other = static_cast<TRampedBiquadFilter&>(partner);
        const int orders = CountOrders(context.variations);
        const int otherOrders = other.CountOrders(partnerContext.variations);
        if (!channel.IsValid() || !otherChannel.IsValid() || Ramps(orders) != other.Ramps(otherOrders))
            return false;
        TakeVariations(context.variations, orders, true);
        other.TakeVariations(partnerContext.variations, otherOrders, true);
        if (Ramps(orders))
            FilterRampPair(other, channel, otherChannel, context.sampleCount, orders, otherOrders);
        else
            FilterBlockPair(*this, channel, other, otherChannel, context.sampleCount);
        return true;
    }

    void TakeStartValues(const IParamsVariations* variations) override
    {
        TakeVariations(variations, CountOrders(variations), false);
    }

    /// Consecutive positions of a ramp: each component's internal form, and the
    /// sine and cosine of component 0, position by position.
    struct SRampRun
    {
        static constexpr int Length = Algorithm::SBiquadCoefficientsRun::Length;

        float params[Components][Length];
        double sines[Length];
        double cosines[Length];

        Algorithm::SSinCos Angle(int i) const { return Algorithm::SSinCos{sines[i], cosines[i]}; }
    };

    /// Parameter values (order 0) or per-sample increments of them (order 1
    /// or 2) in internal form, into `row`; `values` holds at least
    /// `Components` values.
    virtual void ConvertParams(SParamsValuesView values, int order, float* row) = 0;
    /// The coefficients for the internal form `params`.
    virtual Algorithm::SBiquadCoefficients ComputeCoefficients(const float* params) const = 0;
    /// The coefficients of the first `count` positions of `run`, into the
    /// same positions of `coefficients`: the bits `ComputeCoefficients` gives
    /// for each.
    virtual void ComputeRunCoefficients(const SRampRun& run, int count,
                                        Algorithm::SBiquadCoefficientsRun& coefficients) const = 0;

private:
    void UpdateCoefficients()
    {
        SetCoefficients(ComputeCoefficients(m_Params[0]));
        m_CoefficientsFollowParams = true;
    }

    Algorithm::SBiquadCoefficients ComputeDeferredCoefficients() const override
    {
        return ComputeCoefficients(m_Params[0]);
    }

    /// `SetInputParams` of values side by side, at least `Components`, once
    /// the rate is known. Values that convert to the bits the section's
    /// coefficients were designed for leave them: every block that brings
    /// values hands them to every section, also to those whose own values
    /// stay, and a design costs a sine and a cosine.
    void TakeValues(SParamsValuesView values)
    {
        float row[Components];
        ConvertParams(values, 0, row);
        if (m_CoefficientsFollowParams && std::memcmp(row, m_Params[0], sizeof row) == 0)
            return;
        std::memcpy(m_Params[0], row, sizeof row);
        UpdateCoefficients();
    }

    /// The number of orders the block's variations ramp with: a short order
    /// cannot be read, and the ramp ends below it.
    int CountOrders(const IParamsVariations* variations) const
    {
        const int orders = GetRampOrders(variations);
        for (int k = 1; k < orders; ++k)
            if (variations->GetVariationView(k).GetCount() < Components)
                return k;
        return orders;
    }

    /// Takes the values and increments of the first `orders` orders of the
    /// block's variations. With `filtersNext` the block is filtered right
    /// after: a ramp then computes the coefficients of every position and
    /// leaves those of the position it reaches, so the start values' own would
    /// go unused, and their sine, cosine and design are left out; so are those
    /// of the position the last ramp reached, if they were still to be made.
    void TakeVariations(const IParamsVariations* variations, int orders, bool filtersNext)
    {
        for (int k = 1; k < orders; ++k)
            ConvertParams(variations->GetVariationView(k), k, m_Params[k]);
        if (orders < 1)
            return;
        const SParamsValuesView values = variations->GetVariationView(0);
        if (values.GetCount() < Components || GetSampleRate() == 0.0)
            return;
        if (filtersNext && Ramps(orders))
        {
            ConvertParams(values, 0, m_Params[0]);
            m_CoefficientsFollowParams = false;
        }
        else
            TakeValues(values);
    }

    /// Until the rate is known no value reached the tuple, and a ramp from it
    /// would leave the silence of a filter that was never set up.
    bool Ramps(int orders) const { return orders >= 2 && GetSampleRate() != 0.0; }

    /// The block along the ramp, or with fixed coefficients.
    void Filter(const SFirstChannel& channel, int sampleCount, int orders)
    {
        if (Ramps(orders))
            FilterRamp(channel, sampleCount, orders);
        else
            FilterBlock(channel, sampleCount);
    }

    /// Filters the block along the ramp and leaves the coefficients of the
    /// position it reaches, to be made when something needs them.
    /// `channel` must be valid, `orders` at least 2.
    void FilterRamp(const SFirstChannel& channel, int sampleCount, int orders)
    {
        SRampRun run;
        Algorithm::SBiquadCoefficientsRun coefficients;
        for (int first = 0; first < sampleCount; first += SRampRun::Length)
        {
            const int count = sampleCount - first < SRampRun::Length ? sampleCount - first : SRampRun::Length;
            m_Params.WritePositions(orders, count, run.params);
            FinishRun(count, run, coefficients);
            FilterRun(channel, first, count, coefficients);
        }
        DeferReachedCoefficients();
    }

    /// The section's coefficients are those of the position a ramp reached,
    /// row 0 of the parameters; the next block that ramps too never uses
    /// them, so they are made only when something asks for them.
    void DeferReachedCoefficients()
    {
        DeferCoefficients();
        m_CoefficientsFollowParams = true;
    }

    /// `FilterRamp` of this filter on `channel` and of `partner` on
    /// `otherChannel`, both ramping: the runs' positions and coefficients are
    /// made for both (the positions of both ramps in one loop), then the samples
    /// of both filtered side by side.
    void FilterRampPair(TRampedBiquadFilter& partner, const SFirstChannel& channel,
                        const SFirstChannel& otherChannel, int sampleCount, int orders, int otherOrders)
    {
        SRampRun run;
        SRampRun otherRun;
        Algorithm::SBiquadCoefficientsRun coefficients;
        Algorithm::SBiquadCoefficientsRun otherCoefficients;
        for (int first = 0; first < sampleCount; first += SRampRun::Length)
        {
            const int count = sampleCount - first < SRampRun::Length ? sampleCount - first : SRampRun::Length;
            CParams::WritePositionsPair(m_Params, orders, run.params, partner.m_Params, otherOrders, otherRun.params,
                                        count);
            FinishRun(count, run, coefficients);
            partner.FinishRun(count, otherRun, otherCoefficients);
            FilterRunPair(*this, channel, coefficients, partner, otherChannel, otherCoefficients, first, count);
        }
        DeferReachedCoefficients();
        partner.DeferReachedCoefficients();
    }

    using CParams = TParamsRamp<Components, MultipliedMask>;

    /// The angles' sines and cosines and the coefficients of the first `count`
    /// positions written into `run`.
    void FinishRun(int count, SRampRun& run, Algorithm::SBiquadCoefficientsRun& coefficients) const
    {
        Algorithm::SinCos(run.params[0], count, run.sines, run.cosines);
        ComputeRunCoefficients(run, count, coefficients);
    }

    CParams m_Params;
    /// The section's coefficients are those of row 0 of the parameters.
    bool m_CoefficientsFollowParams = false;
};

} // namespace Orvex::Audio::DSP::Filters
