#pragma once

#include "Orvex/Audio/DSP/Algorithm/DecibelTable.h"
#include "Orvex/Audio/DSP/Algorithm/MagnitudeKernels.h"
#include "Orvex/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/FirstChannel.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include <cmath>

namespace Orvex::Audio::DSP::Filters {

/// The frame of a one-channel filter whose gain is computed, sample by sample,
/// from the peak envelope of its input (the limiter and the compressor): one
/// input and one output pin, the parameters in the filter's own form with their
/// ramp increments, the follower, the gain of the last sample, and its report
/// in decibels as output parameter 0 (-60 to 0 dB), named `Filter::GainName`.
///
/// `Filter` supplies, without virtual calls on the per-sample path:
/// - `ConvertParams(values, order)`: a set of values (order 0) or of ramp
///   increments (order 1 or 2), one per input parameter side by side
///   (`SParamsValuesView`), into row `order` of the parameters;
/// - `UpdateDerivedState()`: the follower and gain computer from row 0;
/// - `ComputeGain(envelope)`: the gain for the current envelope;
/// - `GetRefreshMask()`: during a ramp the derived state is refreshed after
///   sample i of a block when (i & mask) is 0.
/// It may hide `ApplyGains` with a faster form of the same results.
/// A block without a ramp runs in three passes of at most `ChunkLength`
/// samples: the magnitudes, the follower's recursion alone, then the gains and
/// the output; along a ramp every sample runs through all three in turn.
/// Only channel 0 of the streams is read and written. A block that leaves the
/// envelope or the gain infinite or not a number (an input sample was) ends
/// as `ResetState` leaves the filter.
/// Thread and real-time rules: those of `IFilter`.
template <class Filter, int ParamCount, unsigned MultipliedMask>
class TEnvelopeGainFilter : public CBaseCoreDSPFilter
{
public:
    /// The output parameter that reports the gain.
    static constexpr int GainOutput = 0;

    /// Ignored until the sample rate is known, and for a vector holding fewer
    /// values than the filter has parameters.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        if (GetSampleRate() == 0.0 || values.GetCount() < ParamCount)
            return;
        float copy[ParamCount];
        for (int i = 0; i < ParamCount; ++i)
            copy[i] = values.GetValue(i);
        TakeValues(SParamsValuesView{copy, ParamCount});
    }

    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo info(1, 1);
        return info;
    }

    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override { return m_OutputValues; }

    /// Clears the envelope and makes the gain 1; the follower's clip flag stays.
    void ResetState() override
    {
        m_Follower.ResetEnvelopes();
        m_Gain = 1.0f;
    }

    /// The gain of the last sample in dB, through the shared decibel table.
    void UpdateOutputParams() override
    {
        m_OutputValues.SetValue(GainOutput, Algorithm::GetDecibelTable().Lookup(m_Gain));
    }

    void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                      Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations* variations) override
    {
        if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
            return;
        const int orders = TakeVariations(variations);
        const SFirstChannel channel = SFirstChannel::Of(inputs, outputs);
        if (channel.IsValid())
            Run(channel, sampleCount, orders);
    }

protected:
    /// With the same refresh mask and both channels valid, both blocks run in
    /// one loop, where their envelopes' recursions overlap, ramps included.
    bool ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                            const CProcessContext& partnerContext) override
    {
        auto& other = static_cast<TEnvelopeGainFilter&>(partner);
        const SFirstChannel channel = SFirstChannel::Of(*context.inputs, *context.outputs);
        const SFirstChannel otherChannel = SFirstChannel::Of(*partnerContext.inputs, *partnerContext.outputs);
        if (Self().GetRefreshMask() != other.Self().GetRefreshMask() || !channel.IsValid() ||
            !otherChannel.IsValid())
            return false;
        const int orders = TakeVariations(context.variations);
        const int otherOrders = other.TakeVariations(partnerContext.variations);
        RunPair(other, channel, otherChannel, context.sampleCount, orders, otherOrders);
        return true;
    }

    using CParams = TParamsRamp<ParamCount, MultipliedMask>;

    /// Samples of a block without a ramp taken through each pass at a time:
    /// its magnitudes and envelopes stay on the stack and in the nearest cache.
    static constexpr int ChunkLength = 256;

    /// The gains for the `count` `envelopes` of the samples from `first` on
    /// applied to `channel`; returns the gain of the last sample (`gain` for
    /// none). The plain form, one sample after the other.
    float ApplyGains(const float* envelopes, const SFirstChannel& channel, int first, int count, float gain) const
    {
        const SFirstChannel from = channel.From(first);
        for (int i = 0; i < count; ++i)
        {
            gain = Self().ComputeGain(envelopes[i]);
            from.out[i * from.outStride] = Algorithm::FlushSubnormal(from.in[i * from.inStride] * gain);
        }
        return gain;
    }

    TEnvelopeGainFilter() : m_Follower(1), m_OutputValues(1, nullptr)
    {
        static const DataModel::Objects::CParamInfo gain(DataModel::Objects::IConstParamInfo::Continuous, -60.0f,
                                                         0.0f, 0.0f, Filter::GainName, "dB", "", nullptr, false);
        static const CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
            outputs(1, &gain);
        SetOutputParamsInfo(outputs);
        // The shared tables are built here rather than on the audio thread,
        // where silent blocks and output updates ask for them.
        GetProcessInfo();
        Algorithm::GetDecibelTable();
    }

    TEnvelopeGainFilter(const TEnvelopeGainFilter& other)
        : IFilter(other), CBaseCoreDSPFilter(other), m_Params(other.m_Params), m_Follower(other.m_Follower),
          m_Gain(other.m_Gain), m_OutputValues(other.m_OutputValues)
    {
    }

    /// The base part and the parameters (values and ramp increments) only: the
    /// follower, the gain and the outputs stay this filter's.
    TEnvelopeGainFilter& operator=(const TEnvelopeGainFilter& other)
    {
        CBaseCoreDSPFilter::operator=(other);
        m_Params = other.m_Params;
        return *this;
    }

    ~TEnvelopeGainFilter() override = default;

    /// The parameters: row 0 the current values, rows 1 and 2 the increments.
    CParams& GetParams() { return m_Params; }
    const CParams& GetParams() const { return m_Params; }
    Algorithm::TPeakEnvelopeFollower<float>& GetFollower() { return m_Follower; }

private:
    using TFollower = Algorithm::TPeakEnvelopeFollower<float>;
    using CFollowerState = typename TFollower::SChannelState;

    Filter& Self() { return static_cast<Filter&>(*this); }
    const Filter& Self() const { return static_cast<const Filter&>(*this); }

    /// `SetInputParams` of values side by side, at least `ParamCount`.
    void TakeValues(SParamsValuesView values)
    {
        Self().ConvertParams(values, 0);
        Self().UpdateDerivedState();
    }

    /// Takes the block's values and increments; returns the number of orders
    /// the block ramps with.
    int TakeVariations(const IParamsVariations* variations)
    {
        int orders = GetRampOrders(variations);
        for (int k = 1; k < orders; ++k)
        {
            const SParamsValuesView increments = variations->GetVariationView(k);
            // A short order cannot be read; the ramp ends below it.
            if (increments.GetCount() < ParamCount)
            {
                orders = k;
                break;
            }
            Self().ConvertParams(increments, k);
        }
        if (orders >= 1)
        {
            const SParamsValuesView values = variations->GetVariationView(0);
            if (GetSampleRate() != 0.0 && values.GetCount() >= ParamCount)
                TakeValues(values);
        }
        // Until the rate is known no value reached the parameters, so there is
        // nothing to ramp from.
        return GetSampleRate() == 0.0 ? 0 : orders;
    }

    /// The block through the follower and the gain computer, along the ramp
    /// when it has one.
    void Run(const SFirstChannel& channel, int sampleCount, int orders)
    {
        if (orders < 2)
        {
            RunSteady(channel, sampleCount);
            return;
        }
        // The running state lives in locals for the loop: the output stores
        // could otherwise alias it and force a reload every sample.
        CFollowerState state = m_Follower.GetState(0);
        float gain = m_Gain;
        for (int first = 0; first < sampleCount;)
        {
            bool refreshes = false;
            const int end = GetStretchEnd(first, sampleCount, orders >= 2, refreshes);
            AdvanceParams(orders, end - first);
            for (int i = first; i < end; ++i)
                channel.out[i * channel.outStride] = ProcessSample(state, gain, channel.in[i * channel.inStride]);
            Refresh(orders, refreshes);
            first = end;
        }
        EndRun(state, gain);
    }

    /// `Run` of this filter on `channel` and of `partner`, whose refresh mask
    /// is the same, on `otherChannel`, sample by sample in one loop. A channel
    /// without a ramp just takes no step at the refresh points of the other.
    void RunPair(TEnvelopeGainFilter& partner, const SFirstChannel& channel, const SFirstChannel& otherChannel,
                 int sampleCount, int orders, int otherOrders)
    {
        if (orders < 2 && otherOrders < 2)
        {
            RunSteadyPair(partner, channel, otherChannel, sampleCount);
            return;
        }
        CFollowerState state = m_Follower.GetState(0);
        CFollowerState otherState = partner.m_Follower.GetState(0);
        float gain = m_Gain;
        float otherGain = partner.m_Gain;
        for (int first = 0; first < sampleCount;)
        {
            bool refreshes = false;
            const int end = GetStretchEnd(first, sampleCount, orders >= 2 || otherOrders >= 2, refreshes);
            AdvanceParams(orders, end - first);
            partner.AdvanceParams(otherOrders, end - first);
            for (int i = first; i < end; ++i)
            {
                channel.out[i * channel.outStride] = ProcessSample(state, gain, channel.in[i * channel.inStride]);
                otherChannel.out[i * otherChannel.outStride] =
                    partner.ProcessSample(otherState, otherGain, otherChannel.in[i * otherChannel.inStride]);
            }
            Refresh(orders, refreshes);
            partner.Refresh(otherOrders, refreshes);
            first = end;
        }
        EndRun(state, gain);
        partner.EndRun(otherState, otherGain);
    }

    /// `Run` of a block without a ramp, in passes.
    void RunSteady(const SFirstChannel& channel, int sampleCount)
    {
        CFollowerState state = m_Follower.GetState(0);
        float gain = m_Gain;
        float magnitudes[ChunkLength];
        float envelopes[ChunkLength];
        for (int first = 0; first < sampleCount; first += ChunkLength)
        {
            const int count = sampleCount - first < ChunkLength ? sampleCount - first : ChunkLength;
            GatherMagnitudes(channel, first, count, magnitudes, state);
            m_Follower.FollowMagnitudes(state, magnitudes, envelopes, count);
            gain = Self().ApplyGains(envelopes, channel, first, count, gain);
        }
        EndRun(state, gain);
    }

    /// `RunPair` of two blocks without a ramp, in passes; the recursions of
    /// both run in one loop.
    void RunSteadyPair(TEnvelopeGainFilter& partner, const SFirstChannel& channel, const SFirstChannel& otherChannel,
                       int sampleCount)
    {
        CFollowerState state = m_Follower.GetState(0);
        CFollowerState otherState = partner.m_Follower.GetState(0);
        float gain = m_Gain;
        float otherGain = partner.m_Gain;
        float magnitudes[ChunkLength];
        float envelopes[ChunkLength];
        float otherMagnitudes[ChunkLength];
        float otherEnvelopes[ChunkLength];
        for (int first = 0; first < sampleCount; first += ChunkLength)
        {
            const int count = sampleCount - first < ChunkLength ? sampleCount - first : ChunkLength;
            GatherMagnitudes(channel, first, count, magnitudes, state);
            GatherMagnitudes(otherChannel, first, count, otherMagnitudes, otherState);
            TFollower::FollowMagnitudesPair(m_Follower, state, magnitudes, envelopes, partner.m_Follower, otherState,
                                            otherMagnitudes, otherEnvelopes, count);
            gain = Self().ApplyGains(envelopes, channel, first, count, gain);
            otherGain = partner.Self().ApplyGains(otherEnvelopes, otherChannel, first, count, otherGain);
        }
        EndRun(state, gain);
        partner.EndRun(otherState, otherGain);
    }

    /// The magnitudes of `count` input samples from `first` on; a sample
    /// beyond full scale latches the clip flag of `state`.
    static void GatherMagnitudes(const SFirstChannel& channel, int first, int count, float* magnitudes,
                                 CFollowerState& state)
    {
        const SFirstChannel from = channel.From(first);
        if (Algorithm::GatherMagnitudes(from.in, from.inStride, magnitudes, count))
            state.clipped = true;
    }

    /// Keeps the running state a block left: where `ResetState` leaves it when
    /// a non-finite input sample made it infinite or not a number, so that the
    /// next block starts from rest.
    void EndRun(CFollowerState& state, float& gain)
    {
        if (!TFollower::HoldsFiniteEnvelope(state) || !std::isfinite(gain))
        {
            TFollower::ClearEnvelope(state);
            gain = 1.0f;
        }
        m_Follower.SetState(0, state);
        m_Gain = gain;
    }

    /// A block is worked through in stretches between refreshes: along a ramp
    /// the derived state is refreshed after every sample i with (i & mask) = 0,
    /// so the stretch from sample `first` ends after the next such sample
    /// (`refreshes` set) or at the end of the block; without a ramp the block
    /// is one stretch. Returns the index past the stretch's last sample.
    int GetStretchEnd(int first, int sampleCount, bool ramps, bool& refreshes)
    {
        if (!ramps)
        {
            refreshes = false;
            return sampleCount;
        }
        const int refreshMask = Self().GetRefreshMask();
        const int toRefresh = (refreshMask + 1 - (first & refreshMask)) & refreshMask;
        refreshes = toRefresh < sampleCount - first;
        return refreshes ? first + toRefresh + 1 : sampleCount;
    }

    /// The parameters move on (in registers) past a stretch of `count` samples
    /// along a ramp of `orders` orders; nothing without a ramp. The samples
    /// of a stretch use the derived state only, so this runs before them, and
    /// the processor works on both at once.
    void AdvanceParams(int orders, int count)
    {
        if (orders >= 2)
            m_Params.AdvanceBy(orders, count);
    }

    /// After a stretch along a ramp that ends at a refresh point, the derived
    /// state follows the parameters.
    void Refresh(int orders, bool refreshes)
    {
        if (orders >= 2 && refreshes)
            Self().UpdateDerivedState();
    }

    /// One sample through the follower and the gain computer.
    float ProcessSample(CFollowerState& state, float& gain, float x)
    {
        m_Follower.Step(state, x);
        gain = Self().ComputeGain(state.envelope);
        return Algorithm::FlushSubnormal(x * gain);
    }

    CParams m_Params;
    Algorithm::TPeakEnvelopeFollower<float> m_Follower;
    float m_Gain = 1.0f;
    CParamsValues m_OutputValues;
};

} // namespace Orvex::Audio::DSP::Filters
